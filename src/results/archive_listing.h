#pragma once
// The archive folder as the program sees it: the names of its archive files,
// and among them the files of one subject.
#include "results/folder_watch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// True for a name matching "*.or?": an extension of "or" (either case) and
// one more character.
bool isArchiveName(const QString& name);

// The names (without folder) of the folder's files matching "*.or?", in
// alphabetical order with case ignored. Throws InOutError when the folder
// cannot be read.
QStringList archiveFolderListing(const QString& folder);
// Only the checks of archiveFolderListing, without reading the folder:
// throws "Path not found" or "File access denied" as it would.
void requireArchiveFolder(const QString& folder);
// The same names, but a folder that cannot be read lists nothing.
QStringList archiveNamesIn(const QString& folder);

#ifdef Q_OS_UNIX
// One read of a folder: the bytes of the names matching "*.or?", in the
// folder's order, with each entry's d_type (DT_UNKNOWN where not given).
struct ArchiveFolderRead {
    struct Entry {
        qsizetype start;     // in localNames
        quint16 length;      // a name has at most 255 bytes
        unsigned char type;
        bool ascii;
    };
    std::string localNames; // every name's bytes and a NUL
    std::vector<Entry> entries;

    // The entry's name as the system gives it, ended by NUL.
    QByteArrayView name(const Entry& entry) const { return { localNames.data() + entry.start, entry.length }; }

    void append(QByteArrayView localName, unsigned char type, bool ascii)
    {
        entries.push_back({ qsizetype(localNames.size()), quint16(localName.size()), type, ascii });
        localNames.append(localName.data(), size_t(localName.size()));
        localNames += '\0';
    }
};
#endif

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

#ifdef Q_OS_UNIX
// The entries of a folder whose names match "*.or?", of any kind, from one
// read of the folder, in the order archiveFolderListing sorts them.
class ArchiveFolderEntries {
public:
    qsizetype size() const { return qsizetype(m_order.size()); }
    // The name's bytes as the system gives them, ended by NUL.
    const char* localName(qsizetype i) const { return m_localNames.data() + entry(i).localStart; }
    QByteArrayView localNameView(qsizetype i) const { return { localName(i), entry(i).localLength }; }
    // Decoded; a byte that is not UTF-8 becomes U+FFFD.
    const QString& name(qsizetype i) const { return entry(i).name; }
    // The name moved out, for a caller done with the entry.
    QString takeName(qsizetype i) { return std::move(m_entries[size_t(m_order[size_t(i)])].name); }
    bool isAscii(qsizetype i) const { return entry(i).ascii; }
    // The entry's d_type (DT_UNKNOWN where not given).
    unsigned char type(qsizetype i) const { return entry(i).type; }

private:
    friend ArchiveFolderEntries sortedArchiveEntries(ArchiveFolderRead read);
    struct Entry {
        qsizetype localStart; // in m_localNames
        qsizetype localLength;
        QString name;
        unsigned char type;
        bool ascii;
    };
    const Entry& entry(qsizetype i) const { return m_entries[size_t(m_order[size_t(i)])]; }

    std::string m_localNames;      // every name's bytes and a NUL, in the folder's order
    std::vector<Entry> m_entries;  // in the folder's order
    std::vector<qsizetype> m_order; // the entries' indices, sorted
};
// Reads the open folder descriptor, which it leaves open, into `read`,
// whose earlier content goes but whose room is used again. Throws
// InOutError when the folder cannot be read.
void readArchiveFolder(int folderFd, ArchiveFolderRead& read);
// The read's names decoded and sorted.
ArchiveFolderEntries sortedArchiveEntries(ArchiveFolderRead read);
// Both of the above.
ArchiveFolderEntries archiveFolderEntries(int folderFd);
// The bytes of a name as readable text: valid UTF-8 as it is, every other
// byte as \xHH.
QString escapedName(const QByteArray& localName);
#endif

// Only the letters A to Z become lower case; every other character stays, so
// accented letters match only in the same case.
QString asciiLower(const QString& text);

// The subject's files among the listing: the names whose part before the
// first '.' equals the code, with A to Z compared case-insensitively.
QStringList subjectFileList(const QStringList& listing, const QString& code);
