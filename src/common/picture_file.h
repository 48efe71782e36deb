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

// A picture the build wrote already decoded (tools/decoded_picture.cpp), as
// an image over those bytes, not a copy: valid while the bytes are, and
// copied only if painted on. The bytes are a header of 16 bytes (width and
// height as 32-bit little-endian numbers, then 8 bytes of 0) and the rows of
// 32-bit pixels (0xffRRGGBB), top row first. Null when the bytes are not
// such a picture, are cut short or are not aligned for 32-bit pixels.
QImage imageOverDecodedPicture(QByteArrayView bytes);
