#include "common/picture_file.h"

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
    readAsNamed(reader, path);
    return reader.read();
}
