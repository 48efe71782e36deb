#pragma once
// Reading the program's pictures.
#include <QImage>
#include <QString>

// The picture in the file, read in the format its name says (".png",
// ".bmp"); null when it cannot be read. The program's own pictures (":/...")
// are read in place; a picture from the install folder is outside input and
// read as every such file is: a regular file of at most ReadLimit bytes,
// never waiting on a FIFO.
QImage readPicture(const QString& path);

// A picture carried already decoded, as the build writes it
// (tools/decoded_picture.cpp): a header of 16 bytes (width and height as
// 32-bit little-endian numbers, then 8 bytes of 0) and the rows of 32-bit
// pixels (0xffRRGGBB, in the byte order of the machine that builds, which is
// the one that runs the program), top row first, no padding.
constexpr qsizetype DecodedPictureHeaderSize = 16;
// The bytes for a picture; empty for a null one.
QByteArray decodedPictureBytes(const QImage& picture);
// The picture over such bytes, not a copy: valid while the bytes are, and
// copied only if painted on. Null when the bytes are not such a picture, are
// cut short or are not aligned for 32-bit pixels.
QImage imageOverDecodedPicture(QByteArrayView bytes);
