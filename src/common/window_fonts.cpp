/*
 * Builds the fonts the windows use, each from a list of families tried in order, so a
 * metric-compatible face stands in where the named one is missing.
 */
#include "common/window_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

QFont pixelFont(const QStringList& families, int pixelHeight)
{
    QFont font;
    font.setFamilies(families);
    // A pixel size keeps the text the same number of pixels tall whatever the screen's dots per
    // inch.
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace

QFont systemFont(int pixelHeight)
{
    QFont font = pixelFont({ QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans") },
                           pixelHeight);
    // The style hint lets font matching fall back to a sans-serif face when none of the listed
    // families is installed.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont arialFont(int pixelHeight)
{
    QFont font = pixelFont({ QStringLiteral("Arial"), QStringLiteral("Liberation Sans") }, pixelHeight);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont courierNewFont(int pixelHeight)
{
    QFont font = pixelFont({ QStringLiteral("Courier New"), QStringLiteral("Liberation Mono") }, pixelHeight);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QFont initialReportFont()
{
    // On systems without it, its metric-compatible stand-in, so that the
    // font dialog finds the face it is preset with.
    const QString face = QFontDatabase::hasFamily(QStringLiteral("Courier New")) ? QStringLiteral("Courier New")
                                                                                 : QStringLiteral("Liberation Mono");
    // Unlike the fonts above, this one is sized in points (10), not in pixels.
    return QFont(face, 10);
}
