#include "common/picture_file.h"

#include "common/errors.h"
#include "common/text_file.h"

#include <QBuffer>
#include <QFileInfo>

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
