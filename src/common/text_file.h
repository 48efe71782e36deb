#pragma once
// The program's text files: Windows-1250 bytes, lines ending with CR LF.
#include "common/errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// How a failure is worded, after the kind of file access that failed.
enum class FileErrorStyle {
    InOut,  // whole-file text access: "File not found", "File access denied", "I/O error %d"
    Stream, // list and stream access: "Cannot open file %s", "Cannot create file %s"
};

// Windows-1250 decodes byte for byte through one fixed table: every byte is
// one character, CR and LF are themselves and only ASCII bytes give ASCII.
QString decode1250(QByteArrayView bytes);
QByteArray encode1250(const QString& text);
// True when every character of the text has a place in Windows-1250.
bool fitsWindows1250(const QString& text);

// Calls line(start, length) for each line of the text (decoded characters or
// the bytes themselves): CR LF, a lone LF and a lone CR each end a line; a
// last line without an end still counts; empty text has no lines. Stops when
// line returns false.
template <typename Text, typename Line>
void forEachLine(const Text& text, Line&& line)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (!line(start, i - start))
                return;
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        line(start, n - start);
}

// Splits decoded text into lines as forEachLine does.
QStringList splitLines(const QString& text);
// Lines joined with CR LF, each line ended (endLast) or the last one bare.
QByteArray joinLines(const QStringList& lines, bool endLast = true);

// The largest file any reader of the program takes: archive files, lists and
// texts are a few kilobytes at most, so anything larger is not one of them.
constexpr qsizetype ReadLimit = 64 * 1024;

// A file the readers will not read although it opened: a FIFO, a device, a
// folder ("not a regular file"), one above ReadLimit ("file too large"), or
// a link that leads nowhere ("dangling link", "link loop"). The message names
// the file; reason() is the bare reason.
class FileRefusedError : public InOutError {
public:
    FileRefusedError(const QString& path, const QString& reason);
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

// Reads a whole file; throws InOutError (InOut) or RuntimeError (Stream),
// and FileRefusedError in either style (a folder, though, fails as the
// platform's open fails: "File access denied" or "Cannot open file %s"). Only a regular file of at most
// ReadLimit bytes is read; a FIFO is never waited for.
QByteArray readFileBytes(const QString& path, FileErrorStyle style);
QStringList readLines(const QString& path, FileErrorStyle style);

// How the one writer puts a file in place. Every mode writes a new file
// beside the name first, so a failed write leaves whatever was there whole.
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

    AtomicWrite(QByteArray localPath, WriteMode mode);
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
    QByteArray m_temporary;
    int m_fd = -1;
    int m_error = 0;
    qsizetype m_written = 0;
    bool m_cutShort = false;
};
#endif

#ifdef Q_OS_UNIX
// The writer's steps that decide what a power cut leaves, told as each one
// succeeds, for tests that hold the writer to its order: a file's data
// synced, a folder synced, a new file given its name by a rename or a link
// (`path` the new file, `target` the name). Called on the writing thread.
enum class WriteStep { SyncFile, SyncFolder, Rename, Link };
using WriteStepRecorder = void (*)(WriteStep step, const QByteArray& path, const QByteArray& target);
// Installs a recorder (nullptr: none); the program itself has none.
void setWriteStepRecorder(WriteStepRecorder recorder);
#endif

// Writes the file as `mode` says. Throws "Cannot create file %s" for Stream;
// for InOut the reason: "Disk full", "Invalid file name", "Path not found",
// "File access denied" or the system's own words.
void writeFileBytes(const QString& path, const QByteArray& bytes, FileErrorStyle style,
                    WriteMode mode = WriteMode::ReplaceSynced);
// Waits until the file at the name, and the name itself, are on the disk.
// Returns the reason when that failed ("Disk full", ...); empty when done.
QString syncFile(const QString& path);
// Gives a file (or folder) another name in the same folder, failing with
// NameTakenError when that name exists. Other failures throw the reason.
void renameWithoutReplacing(const QString& from, const QString& to);
void writeLines(const QString& path, const QStringList& lines, FileErrorStyle style);

#ifdef Q_OS_UNIX
struct stat;

// The reader under readFileBytes, for callers that work with the bytes of
// names (which need not be UTF-8) and folder descriptors. Opens the path
// relative to the folder (AT_FDCWD: the current one) without waiting on a
// FIFO and fills in what the open descriptor is; -1 with errno on failure.
int openForReading(int folderFd, const char* localPath, struct stat& status);
// The whole content of an open file of openForReading; throws
// FileRefusedError for anything but a regular file of at most ReadLimit
// bytes and InOutError when reading fails. `shownPath` is for the messages.
QByteArray readOpenedFile(int fd, const struct stat& status, const QString& shownPath);
// The reason an openForReading failed with, for errno `error`: "File not
// found", "File access denied", "link loop" or the system's own text; a
// missing entry that was just listed in its folder is a "dangling link".
QString openFailureReason(int error, bool listed);
#endif

// The path as the user knows it, with the platform's separators.
QString nativePath(const QString& path);
