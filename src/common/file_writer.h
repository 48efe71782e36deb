#pragma once
// The one writer of files: a new file beside the name, put in place, synced
// as the caller says; the syncing of what was written unsynced.
#include "common/errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// How the one writer puts a file in place. Every mode writes a new file
// beside the name first, so a failed write leaves whatever was there whole.
// Whether a replacing write goes through a link at the name to the file it
// leads to (a file the user linked there), or replaces the link itself (the
// program's own files, whose name nobody else should be able to redirect).
enum class LinkRule { Follow, Replace };

enum class WriteMode {
    ReplaceSynced,   // replaces the file; on the disk when it returns
    ReplaceUnsynced, // replaces the file; in the system's cache when it
                     // returns: survives the program's death, not a power
                     // cut, until syncFile (for writes made while the subject
                     // answers, which must not wait for the disk)
    CreateNew,       // makes a file under a name that is free; synced. When the
                     // name has been taken since anyone looked, throws
                     // NameTakenError and leaves that file alone
    CreateNewUnsynced, // as CreateNew, in the system's cache when it returns
                       // (many new files synced together afterwards)
};

// A save under a name that was free found it taken: nothing was written.
class NameTakenError : public RuntimeError {
public:
    explicit NameTakenError(const QString& path);
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

#ifdef Q_OS_UNIX
// The one writer, step by step, on a name given as the system's bytes (which
// need not be UTF-8): begin() makes the new file beside the name, write()
// fills it, commit() puts it in place as the mode says. A replacing write
// goes through a link to a file and replaces only a regular file: a FIFO,
// a device or a folder found at the name when the file is put in place is
// left alone. Whatever is not committed is removed. Each step returns false
// on failure, with error() the system's error (or NotRegular); commit()
// throws NameTakenError for a create whose name was taken.
class AtomicWrite {
public:
    static constexpr int NotRegular = -1;

    AtomicWrite(QByteArray localPath, WriteMode mode, LinkRule links = LinkRule::Follow);
    ~AtomicWrite();
    AtomicWrite(const AtomicWrite&) = delete;
    AtomicWrite& operator=(const AtomicWrite&) = delete;

    bool begin();
    bool write(QByteArrayView bytes);
    bool commit();

    int error() const { return m_error; }
    // The failure in the system's words ("not a regular file" for NotRegular).
    QString reason() const;
    // True when part of the bytes had been written before a write failed.
    bool cutShort() const { return m_cutShort; }

private:
    bool fail(int error);

    QByteArray m_target;
    WriteMode m_mode;
    LinkRule m_links;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_error = 0;
    qsizetype m_written = 0;
    bool m_cutShort = false;
};
#endif

#ifdef Q_OS_UNIX
// The writer's steps that decide what a power cut leaves, told as each one
// succeeds, for tests that hold the writer to its order and rebuild the
// disk a power cut may leave: a new file made (empty), bytes written at its
// end (`data`), a file's data synced, a folder synced, a new file given its
// name by a rename or a link (`path` the new file, `target` the name), a
// name removed. Called on the writing thread.
enum class WriteStep { Create, Write, SyncFile, SyncFolder, Rename, Link, Unlink };
using WriteStepRecorder = void (*)(WriteStep step, const QByteArray& path, const QByteArray& target,
                                   QByteArrayView data);
// Installs a recorder (nullptr: none); the program itself has none.
void setWriteStepRecorder(WriteStepRecorder recorder);
#endif

// Writes the file as `mode` says. Throws "Cannot create file %s" for Stream;
// for InOut the reason: "Disk full", "Invalid file name", "Path not found",
// "File access denied" or the system's own words.
void writeFileBytes(const QString& path, const QByteArray& bytes, FileErrorStyle style,
                    WriteMode mode = WriteMode::ReplaceSynced, LinkRule links = LinkRule::Follow);
// Removes the name (a link itself, never what it leads to; a folder stays);
// false when there was nothing to remove or it could not be removed.
bool removeFile(const QString& path);
// Waits until the folder holding the name has its entries on the disk (a
// name removed or renamed stays so after a power cut). Empty when done.
QString syncFolderOfName(const QString& path);
// Waits until the file at the name, and the name itself, are on the disk.
// Returns the reason when that failed ("Disk full", ...); empty when done.
QString syncFile(const QString& path);
// Gives a file (or folder) another name in the same folder, failing with
// NameTakenError when that name exists. Other failures throw the reason.
void renameWithoutReplacing(const QString& from, const QString& to);
void writeLines(const QString& path, const QStringList& lines, FileErrorStyle style);
