#pragma once
// The one reader of files from outside: only a regular file of at most
// ReadLimit bytes, and never waiting on a FIFO; the line reader on top.
#include "common/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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
