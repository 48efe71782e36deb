#include "common/picture_file.h"

#include "common/errors.h"
#include "common/text_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QtEndian>

void readAsNamed(QImageReader& reader, const QString& path)
{
    reader.setFileName(path);
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

QImage readPicture(const QString& path)
{
    QImageReader reader;
    if (path.startsWith(u':')) {
        readAsNamed(reader, path);
        return reader.read();
    }
    QByteArray bytes;
    try {
        bytes = readFileBytes(path, FileErrorStyle::InOut);
    } catch (const RuntimeError&) {
        return {};
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage imageOverDecodedPicture(QByteArrayView bytes)
{
    constexpr qsizetype HeaderSize = 16;
    if (bytes.size() < HeaderSize)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes.data());
    const quint32 height = qFromLittleEndian<quint32>(bytes.data() + 4);
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.data() + HeaderSize);
    // At most 32767 pixels a side: the products below stay far from overflow.
    if (width == 0 || height == 0 || width > 32767 || height > 32767
        || qFromLittleEndian<quint64>(bytes.data() + 8) != 0
        || quint64(bytes.size() - HeaderSize) != quint64(width) * height * 4
        || reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        return {};
    return QImage(pixels, int(width), int(height), qsizetype(width) * 4, QImage::Format_RGB32);
}
