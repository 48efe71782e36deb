/*
 * Supplies the answer lamps' pictures. A lamp bitmap holds the normal picture in its left half and
 * a second picture in its right half, and its background colour is made transparent. When the file
 * gives no normal picture, a small radial-gradient lamp is drawn instead, and its second picture
 * is a greyed copy of it.
 */
#include "questionnaire/lamp_picture.h"

#include "common/install_paths.h"
#include "common/picture_file.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr int DrawnLampSize = 20;

QImage transparentBackground(const QImage& bitmap)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    if (bitmap.hasAlphaChannel())
        return image;
    // A bitmap without alpha takes its bottom-left pixel as the background, and every pixel of
    // exactly that colour becomes fully transparent.
    const QRgb background = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == background)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

// The greyed, paler look of a disabled button.
QImage greyed(const QImage& normal)
{
    QImage image = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Grey is squeezed into 128..255 (black becomes 128, white stays 255) and alpha is
            // kept, so the greyed picture is paler.
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return image;
}

} // namespace

QString lampFile(const InstallPaths& paths, Lamp lamp)
{
    return paths.picture(lamp == Lamp::Lit ? QStringLiteral("led3on.bmp") : QStringLiteral("led3off.bmp"));
}

LampPicture readLampPicture(const InstallPaths& paths, Lamp lamp)
{
    const LampPicture picture = splitLampBitmap(readPicture(lampFile(paths, lamp)));
    // An unreadable or unsplittable file (null normal picture) falls back to the drawn lamp.
    return picture.normal.isNull() ? drawnLamp(lamp) : picture;
}

LampPicture splitLampBitmap(const QImage& bitmap)
{
    // Fewer than two columns cannot be split into halves, so both pictures come back null.
    if (bitmap.width() < 2 || bitmap.height() < 1)
        return {};
    const QImage image = transparentBackground(bitmap);
    // An odd width gives the right half the extra column: 21 splits into 10 and 11.
    const int half = image.width() / 2;
    return { image.copy(0, 0, half, image.height()), image.copy(half, 0, image.width() - half, image.height()) };
}

LampPicture drawnLamp(Lamp lamp)
{
    QImage image(DrawnLampSize, DrawnLampSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The highlight sits up-left of centre, at (7.6, 6.8) with radius 12.4 for a 20-pixel
        // lamp.
        QRadialGradient glass(QPointF(DrawnLampSize * 0.38, DrawnLampSize * 0.34), DrawnLampSize * 0.62);
        if (lamp == Lamp::Lit) {
            glass.setColorAt(0.0, QColor(235, 255, 225));
            glass.setColorAt(0.35, QColor(40, 230, 40));
            glass.setColorAt(1.0, QColor(0, 120, 0));
        } else {
            glass.setColorAt(0.0, QColor(150, 175, 150));
            glass.setColorAt(0.35, QColor(40, 80, 40));
            glass.setColorAt(1.0, QColor(10, 35, 10));
        }
        painter.setPen(QPen(QColor(64, 64, 64), 1.0));
        painter.setBrush(glass);
        // The 1.5-pixel inset keeps the 1-pixel outline inside the image, leaving a 17-pixel disc.
        painter.drawEllipse(QRectF(1.5, 1.5, DrawnLampSize - 3.0, DrawnLampSize - 3.0));
    }
    return { image, greyed(image) };
}
