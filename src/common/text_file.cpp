#include "common/text_file.h"

#include "common/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QDir>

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

void writeFileBytes(const QString& path, const QByteArray& bytes, FileErrorStyle style)
{
    QSaveFile file(path);
    // Unbuffered, so a write that fails (full disk) is seen before commit;
    // a buffered one can fail in the final flush and still be committed.
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const bool written = opened && file.write(bytes) == bytes.size();
    if (written && file.commit())
        return;
    file.cancelWriting();
    if (style == FileErrorStyle::Stream)
        throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(path)));
    if (opened)
        throw InOutError(QStringLiteral("Disk full"));
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw InOutError(QStringLiteral("Path not found"));
    throw InOutError(QStringLiteral("File access denied"));
}

void writeLines(const QString& path, const QStringList& lines, FileErrorStyle style)
{
    writeFileBytes(path, joinLines(lines), style);
}
