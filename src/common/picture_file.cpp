/*
 * Reads pictures from resources or from the install folder, and converts between a QImage and the
 * flat header-plus-rows layout. decodedPictureBytes writes that layout and imageOverDecodedPicture
 * reads it back.
 */
#include "common/picture_file.h"

#include "common/errors.h"
#include "common/file_reader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace {

// Reads in the format the name says, asking no image plug-in: the formats
// the program uses are built in, and asking the plug-ins loads every one of
// them.
QImage readAsNamed(QImageReader& reader, const QString& path)
{
    // The format is the lowercased suffix: for example, "Logo.PNG" is read as "png".
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage readPicture(const QString& path)
{
    QImageReader reader;
    // Resource paths are opened by the reader itself; any other path goes through readFileBytes,
    // and a failure there gives a null image.
    if (path.startsWith(u':')) {
        reader.setFileName(path);
        return readAsNamed(reader, path);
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
    return readAsNamed(reader, path);
}

QByteArray decodedPictureBytes(const QImage& picture)
{
    // RGB32 fixes every pixel at 4 bytes, so each row is width * 4 bytes.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const qsizetype rowSize = qsizetype(image.width()) * 4;
    // Header bytes 8 to 15 stay zero.
    QByteArray bytes(DecodedPictureHeaderSize, '\0');
    bytes.reserve(DecodedPictureHeaderSize + rowSize * image.height());
    qToLittleEndian<quint32>(quint32(image.width()), bytes.data());
    qToLittleEndian<quint32>(quint32(image.height()), bytes.data() + 4);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowSize);
    return bytes;
}

QImage imageOverDecodedPicture(QByteArrayView bytes)
{
    if (bytes.size() < DecodedPictureHeaderSize)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes.data());
    const quint32 height = qFromLittleEndian<quint32>(bytes.data() + 4);
    // After the header there must be exactly width * height * 4 bytes, starting on a 4-byte
    // boundary: for example, a 2 by 3 picture needs 16 + 24 = 40 bytes in all.
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.data() + DecodedPictureHeaderSize);
    // At most 32767 pixels a side: the products below stay far from overflow.
    if (width == 0 || height == 0 || width > 32767 || height > 32767
        || qFromLittleEndian<quint64>(bytes.data() + 8) != 0
        || quint64(bytes.size() - DecodedPictureHeaderSize) != quint64(width) * height * 4
        || reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        return {};
    // Rows are width * 4 bytes apart, matching the unpadded layout written above.
    return QImage(pixels, int(width), int(height), qsizetype(width) * 4, QImage::Format_RGB32);
}
