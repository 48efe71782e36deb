#pragma once
// The archive folder's listing as the results window keeps it from one look
// to the next, on top of the one folder reader.
#include "record/archive_folder.h"
#include "results/folder_watch.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// The listing of one folder kept from one look to the next: the folder is
// read again unless it provably has not changed since the last read, or
// every change since is known by name, so names() is always what
// archiveNamesIn would give at the last refresh().
//
// Where the system reports a folder's changes name by name, the listing
// follows the report, and reads again when the report cannot say what
// happened. Elsewhere it relies on the folder's change times: adding,
// removing or renaming an entry sets them (mtime, ctime) to the file
// system's clock, which may be coarse (a clock tick, a second on some file
// systems): a change made in the same tick as the one before it can leave
// them as they were. A read is therefore kept only when both times were at
// least the racy margin older than the read itself, so any later change
// must move them, and while the wall clock has not been set back.
//
// Either way, only on local file systems (a share's changes made elsewhere
// are neither reported nor stamped by this machine's clock), and without
// entries whose kind took a status call (links lead elsewhere).
class ArchiveListing {
public:
    static constexpr std::chrono::milliseconds RacyMargin { 2000 };

    ArchiveListing() = default; // no folder: lists nothing
    // `followReports` false relies on the folder's times alone.
    explicit ArchiveListing(const QString& folder, std::chrono::nanoseconds racyMargin = RacyMargin,
                            bool followReports = true);

    // Brings the listing up to date; a folder that cannot be read lists
    // nothing. Only the folder is read here: the names are decoded and
    // sorted when first asked for.
    void refresh();
    const QStringList& names() const;
    // What subjectFileList(names(), code) gives, without sorting the others.
    QStringList subjectFiles(const QString& code) const;
    // Whether the last refresh() did without reading the folder.
    bool keptLastTime() const { return m_kept; }

    // The folder's identity and change times, in nanoseconds.
    struct Stamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 modified = 0;
        qint64 changed = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

private:
    QString m_folder;
    std::chrono::nanoseconds m_racyMargin = RacyMargin;
    bool m_followReports = true;
#ifdef Q_OS_UNIX
    ArchiveFolderRead m_read; // the last one; only regular files' kind is DT_REG
    mutable std::optional<QStringList> m_names; // from m_read, once asked for
#else
    QStringList m_names;
#endif
    std::optional<Stamp> m_stamp; // set while the names may be kept
    qint64 m_clockOffset = 0;     // wall clock minus steady clock at the read
    FolderWatch m_watch;          // the folder's changes since the read, where reported
    bool m_kept = false;

#ifdef Q_OS_UNIX
    // Applies the watch's report to the last read; false when the folder
    // must be read again.
    bool followChanges();
#endif
};

