// Writes a picture of the installation skeleton as the program paints it,
// already decoded, so that the program carries it ready to paint:
//
//   decoded_picture data/pictures/fokep.png fokep.png.decoded
//
// Run by the build for the main window's picture. The output is the header of
// common/picture_file.h (width, height, then 8 bytes of 0) followed by the
// rows of 32-bit pixels (0xffRRGGBB, in the byte order of the machine that
// builds, which is the one that runs the program), top row first, no padding.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QtEndian>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: decoded_picture PICTURE OUTPUT\n", stderr);
        return 2;
    }
    QImageReader reader(QFile::decodeName(argv[1]));
    const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "decoded_picture: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    QByteArray bytes(16, '\0');
    qToLittleEndian<quint32>(quint32(image.width()), bytes.data());
    qToLittleEndian<quint32>(quint32(image.height()), bytes.data() + 4);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    QSaveFile out(QFile::decodeName(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "decoded_picture: %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
