#pragma once
// The lamp pictures of the two answer buttons. Each bitmap holds two images
// side by side: the button's normal look on the left, its disabled look on
// the right.
#include <QImage>
#include <QString>

class InstallPaths;

enum class Lamp { Dark, Lit };

struct LampPicture {
    QImage normal;
    QImage disabled;
};

// pictures/led3on.bmp (lit) or pictures/led3off.bmp (dark).
QString lampFile(const InstallPaths& paths, Lamp lamp);

// Reads the lamp's bitmap afresh from the install folder. A missing or
// unreadable file, or one too narrow for two images, gives the lamp drawn by
// the program instead: the subject goes on and nothing is reported.
LampPicture readLampPicture(const InstallPaths& paths, Lamp lamp);

// The two halves of a bitmap (an odd last column goes to the right half).
// A bitmap without an alpha channel takes the colour of its bottom-left
// pixel as transparent, as button glyphs do. Null halves when it is
// narrower than two pixels.
LampPicture splitLampBitmap(const QImage& bitmap);

// The lamp drawn by the program, in the same state.
LampPicture drawnLamp(Lamp lamp);
