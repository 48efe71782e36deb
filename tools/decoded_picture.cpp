// Writes a picture of the installation skeleton already decoded, so that the
// program carries it ready to paint (common/picture_file.h says how):
//
//   decoded_picture data/pictures/fokep.png fokep.png.decoded
//
// Run by the build for the main window's picture.
#include "common/errors.h"
#include "common/picture_file.h"
#include "common/file_writer.h"

#include <QFile>
#include <QImageReader>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: decoded_picture PICTURE OUTPUT\n", stderr);
        return 2;
    }
    // A picture of the source tree, larger than what the program reads
    // from outside.
    QImageReader reader(QFile::decodeName(argv[1]));
    const QByteArray bytes = decodedPictureBytes(reader.read());
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "decoded_picture: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    try {
        writeFileBytes(QFile::decodeName(argv[2]), bytes, FileErrorStyle::InOut, WriteMode::ReplaceUnsynced);
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "decoded_picture: %s: %s\n", argv[2], qPrintable(error.message()));
        return 1;
    }
    return 0;
}
