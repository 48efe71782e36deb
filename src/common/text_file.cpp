#include "common/text_file.h"

#include "common/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QDir>
#include <QTemporaryFile>
#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#endif

QString decode1250(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1250");
    return decoder.decode(bytes);
}

QByteArray encode1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

bool fitsWindows1250(const QString& text)
{
    QStringEncoder encoder("windows-1250", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return false;
    // Unmappable characters come out as '?': compare the round trip.
    return decode1250(bytes) == text;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QByteArray joinLines(const QStringList& lines, bool endLast)
{
    QByteArray out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        out += encode1250(lines.at(i));
        if (endLast || i + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

namespace {

[[noreturn]] void throwInOut(QFileDevice::FileError error, const QString& path, bool exists)
{
    switch (error) {
    case QFileDevice::OpenError:
        if (!exists)
            throw InOutError(QStringLiteral("File not found"));
        throw InOutError(QStringLiteral("File access denied"));
    case QFileDevice::PermissionsError:
        throw InOutError(QStringLiteral("File access denied"));
    case QFileDevice::ResourceError:
        throw InOutError(QStringLiteral("Disk full"));
    case QFileDevice::ReadError:
        throw InOutError(QStringLiteral("Read beyond end of file"));
    default:
        Q_UNUSED(path);
        throw InOutError(QStringLiteral("I/O error %1").arg(int(error)));
    }
}

} // namespace

QByteArray readFileBytes(const QString& path, FileErrorStyle style)
{
    QFile file(path);
    QFileInfo info(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        if (info.isDir())
            throw InOutError(QStringLiteral("File access denied"));
        throwInOut(file.error(), path, info.exists());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        throwInOut(QFileDevice::ReadError, path, true);
    }
    return bytes;
}

QStringList readLines(const QString& path, FileErrorStyle style)
{
    return splitLines(decode1250(readFileBytes(path, style)));
}

namespace {

// The system's error behind Qt's text for it, for the reasons that have a
// message of their own; 0 for any other.
int systemErrorCode(const QString& reason)
{
    static const int codes[] = {
        ENOSPC, EFBIG, ENAMETOOLONG, ENOENT, ENOTDIR, EACCES, EPERM, EROFS, EISDIR,
#ifdef EDQUOT
        EDQUOT,
#endif
    };
    for (const int code : codes)
        if (reason == qt_error_string(code))
            return code;
    return 0;
}

// Why a write failed, in the words of whole-file access: "Disk full" only
// when the disk (or the file size the system allows) ran out.
QString writeFailure(const QString& path, bool cutShort, QFileDevice::FileError error, const QString& reason)
{
    if (cutShort || error == QFileDevice::ResourceError)
        return QStringLiteral("Disk full");
    switch (systemErrorCode(reason)) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("Disk full");
    case ENAMETOOLONG:
        return QStringLiteral("Invalid file name");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Path not found");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return QStringLiteral("File access denied");
    default:
        break;
    }
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return QStringLiteral("Path not found");
    // The save file's own refusals: a folder or a read-only file in the way.
    const QFileInfo target(path);
    if (target.isDir() || (target.exists() && !target.isWritable()))
        return QStringLiteral("File access denied");
    return reason;
}

// A new file beside the old one, renamed over it without waiting for the
// disk. False when any step failed; the old file is then as it was.
bool replaceUnsynced(const QString& path, const QByteArray& bytes, bool& cutShort, QFileDevice::FileError& error,
                     QString& reason)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    const qint64 written = file.open() ? file.write(bytes) : -1;
    if (written != bytes.size() || !file.flush()) {
        cutShort = written >= 0 && written < bytes.size();
        error = file.error();
        reason = file.errorString();
        return false;
    }
    file.close();
    const QString temporary = file.fileName();
#ifdef Q_OS_WIN
    const bool renamed = MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(temporary).utf16()),
                                     reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                                     MOVEFILE_REPLACE_EXISTING);
#else
    const bool renamed = ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
#endif
    if (renamed)
        file.setAutoRemove(false);
    else
        reason = qt_error_string(); // the system's last error, on either platform
    return renamed;
}

} // namespace

void writeFileBytes(const QString& path, const QByteArray& bytes, FileErrorStyle style, WriteDurability durability)
{
    bool cutShort = false;
    QFileDevice::FileError error = QFileDevice::NoError;
    QString reason;
    if (durability == WriteDurability::Unsynced) {
        if (replaceUnsynced(path, bytes, cutShort, error, reason))
            return;
    } else {
        QSaveFile file(path);
        // Unbuffered, so a write that fails (full disk) is seen before commit;
        // a buffered one can fail in the final flush and still be committed.
        const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const qint64 written = opened ? file.write(bytes) : -1;
        if (written == bytes.size() && file.commit())
            return;
        cutShort = written >= 0 && written < bytes.size();
        error = file.error();
        reason = file.errorString();
        file.cancelWriting();
    }
    if (style == FileErrorStyle::Stream)
        throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(path)));
    throw InOutError(writeFailure(path, cutShort, error, reason));
}

void writeLines(const QString& path, const QStringList& lines, FileErrorStyle style)
{
    writeFileBytes(path, joinLines(lines), style);
}
