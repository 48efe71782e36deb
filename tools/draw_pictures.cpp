// Draws every picture of the installation skeleton into data/pictures/.
//
// Not part of the program's build; run it by hand from the source folder after
// changing a picture, then commit the program and its output together:
//
//   g++ -std=c++20 -fPIC -O1 tools/draw_pictures.cpp -o /tmp/draw_pictures $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/draw_pictures data/pictures
//
// Needs the Debian packages qt6-base-dev and fonts-liberation (the lettering is
// set in Liberation Sans so that the output does not depend on the machine's
// default font).

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// House colours: a calm clinical navy, the results window's red and blue for
// the two examinations.
const QColor navy(0x1f, 0x3a, 0x5f);
const QColor slate(0x5a, 0x6e, 0x84);
const QColor ownRed(0xc8, 0x2a, 0x2a);
const QColor guestBlue(0x1e, 0x5a, 0xc8);
const QColor paper(0xff, 0xff, 0xff);
const QColor paperEdge(0x6b, 0x7a, 0x8c);
const QColor buttonFace(0xf0, 0xf0, 0xf0); // what the lamp bitmaps stand on

const QString fontFamily = QStringLiteral("Liberation Sans");

// The spokes of the results window's diagram, as offsets from the centre
// (y downwards): the emblem uses the same uneven octants as the diagram.
constexpr std::array<QPointF, 8> spokeOffsets { {
    { 160, -40 }, { 100, -160 }, { -40, -160 }, { -160, -100 },
    { -160, 40 }, { -100, 160 }, { 40, 160 }, { 160, 100 },
} };

double spokeAngle(int i) // degrees, counter-clockwise
{
    const QPointF d = spokeOffsets[i % 8];
    return std::atan2(-d.y(), d.x()) * 180.0 / M_PI;
}

double sweepFrom(int i)
{
    double sweep = spokeAngle(i + 1) - spokeAngle(i);
    while (sweep <= 0)
        sweep += 360;
    return sweep;
}

// Wedge between spoke i and spoke i + 1 of radius r about c.
QPainterPath wedge(QPointF c, qreal r, int i)
{
    QPainterPath path(c);
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), spokeAngle(i), sweepFrom(i));
    path.closeSubpath();
    return path;
}

QPointF onSpoke(QPointF c, qreal r, int i)
{
    const double a = spokeAngle(i) * M_PI / 180.0;
    return c + QPointF(r * std::cos(a), -r * std::sin(a));
}

// A profile to show in the emblem, per sector from spoke 1 (LM, NO, AP, BC,
// DE, FG, HI, JK): a friendly, somewhat dominant one.
constexpr std::array<double, 8> emblemProfile { 0.72, 0.86, 0.78, 0.58, 0.44, 0.36, 0.50, 0.64 };

// The wedges of a profile as one figure, so that the edges two neighbouring
// wedges share are not drawn twice.
QPainterPath profileShape(QPointF c, qreal r, const std::array<double, 8>& profile)
{
    QPainterPath shape;
    for (int i = 0; i < 8; ++i)
        shape = shape.united(wedge(c, r * profile[i], i));
    return shape;
}

// Lines rising from left to right, as the results window hatches the own wedges.
void hatch(QPainter& p, const QPainterPath& area, const QColor& colour, qreal spacing, qreal width)
{
    p.save();
    p.setClipPath(area, Qt::IntersectClip);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    const QRectF b = area.boundingRect();
    const qreal span = b.width() + b.height();
    for (qreal t = -span; t <= span; t += spacing)
        p.drawLine(QPointF(b.left() + t, b.bottom()), QPointF(b.left() + t + span, b.bottom() - span));
    p.restore();
}

struct MarkStyle {
    QColor ring = navy;
    QColor grid = QColor(0x1f, 0x3a, 0x5f, 90);
    QColor wedgeFill = QColor(0xc8, 0x2a, 0x2a, 200);
    QColor wedgeEdge = QColor(0x8e, 0x1b, 0x1b);
    QColor disk = paper;
    qreal ringWidth = 2;
    qreal hatchSpacing = 0; // 0: solid wedges
    QColor axisColour = QColor(0x1f, 0x3a, 0x5f, 150);
    bool dot = true;
};

// The interpersonal circle: eight uneven octants, the inner circle dashed,
// the two axes (dominance up, love to the right) and the position dot.
void drawCircleMark(QPainter& p, QPointF c, qreal r, const MarkStyle& s)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (s.disk.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(s.disk);
        p.drawEllipse(c, r, r);
    }
    const QPainterPath profile = profileShape(c, r, emblemProfile);
    if (s.hatchSpacing > 0) {
        hatch(p, profile, s.wedgeFill, s.hatchSpacing, std::max<qreal>(1, r / 70));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(s.wedgeFill);
        p.drawPath(profile);
    }
    QPen grid(s.grid, std::max<qreal>(1, r / 110));
    p.setPen(grid);
    for (int i = 0; i < 8; ++i)
        p.drawLine(c, onSpoke(c, r, i));
    grid.setStyle(Qt::DashLine);
    p.setPen(grid);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 10 / 16, r * 10 / 16);
    p.setPen(QPen(s.axisColour, std::max<qreal>(1, r / 90)));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    // Outline of the profile above the grid, then the rim.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(s.wedgeEdge, std::max<qreal>(1, r / 90), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(profile);
    p.setPen(QPen(s.ring, s.ringWidth));
    p.drawEllipse(c, r, r);
    if (s.dot) {
        const qreal d = std::max<qreal>(2, r / 9);
        p.setPen(QPen(Qt::white, std::max<qreal>(1, d / 3)));
        p.setBrush(s.ring);
        p.drawEllipse(c + QPointF(r * 0.22, -r * 0.30), d, d);
    }
    p.restore();
}

QFont font(qreal pixelSize, int weight = QFont::Normal, qreal spacing = 0)
{
    QFont f(fontFamily);
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(QFont::Weight(weight));
    if (spacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QImage canvas(int w, int h, const QColor& fill = Qt::transparent)
{
    QImage image(w, h, fill.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

bool save(const QImage& image, const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    // Quality 0 is the strongest PNG compression; BMP is written as 24-bit.
    const bool ok = name.endsWith(QLatin1String(".bmp"))
        ? image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")
        : image.save(path, "PNG", 0);
    std::fprintf(ok ? stdout : stderr, "%s %s (%dx%d)\n", ok ? "wrote" : "cannot write", qPrintable(path),
                 image.width(), image.height());
    return ok;
}

// ---------------------------------------------------------------- big pictures

// Main window background: stretched over the maximised window, with the
// password panel and later the logo panel in its top-left corner.
QImage mainBackground()
{
    const int w = 1280, h = 960;
    QImage image = canvas(w, h, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, w * 0.35, h);
    sky.setColorAt(0, QColor(0xf6, 0xf9, 0xfc));
    sky.setColorAt(0.55, QColor(0xe6, 0xee, 0xf5));
    sky.setColorAt(1, QColor(0xcf, 0xdd, 0xea));
    p.fillRect(image.rect(), sky);

    // A soft light behind the circle.
    const QPointF c(880, 430);
    const qreal r = 300;
    QRadialGradient glow(c, r * 1.45);
    glow.setColorAt(0, QColor(255, 255, 255, 170));
    glow.setColorAt(0.7, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), glow);

    MarkStyle faint;
    faint.ring = QColor(0x1f, 0x3a, 0x5f, 56);
    faint.grid = QColor(0x1f, 0x3a, 0x5f, 30);
    faint.axisColour = QColor(0x1f, 0x3a, 0x5f, 48);
    faint.wedgeFill = QColor(0xc8, 0x2a, 0x2a, 24);
    faint.wedgeEdge = QColor(0xc8, 0x2a, 0x2a, 52);
    faint.disk = QColor(255, 255, 255, 90);
    faint.ringWidth = 3;
    faint.hatchSpacing = 11;
    faint.dot = false;
    drawCircleMark(p, c, r, faint);
    // Axis names, as on the results window, but only whispered.
    p.setPen(QColor(0x1f, 0x3a, 0x5f, 64));
    p.setFont(font(20, QFont::DemiBold, 3));
    p.drawText(QRectF(c.x() - 60, c.y() - r - 38, 120, 30), Qt::AlignCenter, QStringLiteral("DOM"));
    p.drawText(QRectF(c.x() + r + 12, c.y() - 15, 120, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("LOV"));

    // Title block, lower left, clear of the circle.
    const qreal left = 92;
    p.setPen(navy);
    p.setFont(font(80, QFont::Bold, 1));
    p.drawText(QPointF(left, 780), QStringLiteral("Tesmar ORMIX"));
    p.fillRect(QRectF(left + 3, 806, 380, 4), ownRed);
    p.setPen(slate);
    p.setFont(font(34, QFont::Normal, 2));
    p.drawText(QPointF(left + 2, 860), QStringLiteral("interperszonális kérdőív"));
    return image;
}

// The logo panel shown in the main window once it is unlocked.
QImage logo()
{
    const int w = 360, h = 120;
    QImage image = canvas(w, h, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    MarkStyle mark;
    mark.ringWidth = 2.5;
    drawCircleMark(p, QPointF(62, 60), 44, mark);

    p.setPen(slate);
    p.setFont(font(19, QFont::Normal, 4));
    p.drawText(QPointF(128, 40), QStringLiteral("TESMAR"));
    p.setPen(navy);
    p.setFont(font(46, QFont::Bold, 1));
    p.drawText(QPointF(125, 82), QStringLiteral("ORMIX"));
    p.fillRect(QRectF(128, 90, 212, 2), ownRed);
    p.setPen(slate);
    p.setFont(font(13, QFont::Normal, 0.6));
    p.drawText(QPointF(128, 108), QStringLiteral("interperszonális kérdőív"));

    // A hairline frame so the white panel sits cleanly on the background.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0xc4, 0xd0, 0xdc));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    return image;
}

// Behind the questionnaire: nothing for the subject to look at.
QImage questionnaireBackground()
{
    const int w = 1280, h = 1024;
    QImage image = canvas(w, h, Qt::white);
    QPainter p(&image);
    QRadialGradient calm(QPointF(w / 2.0, h * 0.45), w * 0.75);
    calm.setColorAt(0, QColor(0xd3, 0xde, 0xe8));
    calm.setColorAt(0.6, QColor(0xc0, 0xcf, 0xdd));
    calm.setColorAt(1, QColor(0xa6, 0xb9, 0xcc));
    p.fillRect(image.rect(), calm);
    return image;
}

// About window, upper picture: the emblem as the results window draws it.
QImage aboutEmblem()
{
    QImage image = canvas(128, 128, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(64, 66), 64);
    shade.setColorAt(0.80, QColor(0x1f, 0x3a, 0x5f, 40));
    shade.setColorAt(1, QColor(0x1f, 0x3a, 0x5f, 0));
    p.fillRect(image.rect(), shade);
    MarkStyle mark;
    mark.ringWidth = 2.5;
    mark.hatchSpacing = 4;
    mark.wedgeFill = ownRed;
    drawCircleMark(p, QPointF(64, 64), 50, mark);
    return image;
}

// About window, lower picture: the manual of the test, open on the circle.
QImage aboutBook()
{
    const int w = 128, h = 80;
    QImage image = canvas(w, h, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Shadow, cover, then the two pages curving up from the spine.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawRoundedRect(QRectF(10, 16, 112, 60), 4, 4);
    p.setBrush(navy);
    p.drawRoundedRect(QRectF(7, 12, 114, 60), 4, 4);

    auto page = [&](bool rightPage) {
        const qreal s = rightPage ? 1 : -1;
        const qreal spine = 64;
        QPainterPath path(QPointF(spine, 16));
        path.cubicTo(QPointF(spine + s * 16, 8), QPointF(spine + s * 36, 8), QPointF(spine + s * 52, 11));
        path.lineTo(QPointF(spine + s * 52, 65));
        path.cubicTo(QPointF(spine + s * 36, 62), QPointF(spine + s * 16, 62), QPointF(spine, 70));
        path.closeSubpath();
        QLinearGradient g(spine, 0, spine + s * 52, 0);
        g.setColorAt(0, QColor(0xe4, 0xe2, 0xda));
        g.setColorAt(0.18, QColor(0xfb, 0xfa, 0xf6));
        g.setColorAt(1, QColor(0xff, 0xff, 0xfc));
        p.setBrush(g);
        p.setPen(QPen(QColor(0xa8, 0xa4, 0x98), 1));
        p.drawPath(path);
    };
    page(false);
    page(true);

    // Left page: a heading and lines of text.
    p.setPen(QPen(navy, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 20), QPointF(44, 20));
    p.setPen(QPen(QColor(0x9a, 0xa4, 0xb0), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 7; ++i) {
        const qreal y = 28 + i * 5.2;
        p.drawLine(QPointF(20, y), QPointF(i == 6 ? 42 : 56, y));
    }
    // Right page: the circle.
    MarkStyle mark;
    mark.ringWidth = 1.3;
    mark.grid = QColor(0x1f, 0x3a, 0x5f, 110);
    drawCircleMark(p, QPointF(91, 38), 19, mark);
    return image;
}

// ---------------------------------------------------------------- small glyphs
//
// Drawn straight at their size: edges on whole pixels, 1 px strokes on half
// pixels, so they stay crisp on the tool bar.

QPainterPath pageOutline(qreal x0, qreal y0, qreal x1, qreal y1, qreal ear)
{
    QPainterPath path(QPointF(x0, y0));
    path.lineTo(x1 - ear, y0);
    path.lineTo(x1, y0 + ear);
    path.lineTo(x1, y1);
    path.lineTo(x0, y1);
    path.closeSubpath();
    return path;
}

// A sheet of paper with a folded corner, outline on half pixels.
void drawSheet(QPainter& p, qreal x0, qreal y0, qreal x1, qreal y1, qreal ear)
{
    const QPainterPath sheet = pageOutline(x0 + 0.5, y0 + 0.5, x1 - 0.5, y1 - 0.5, ear);
    QLinearGradient g(x0, y0, x1, y1);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xe8, 0xed, 0xf2));
    p.setBrush(g);
    p.setPen(QPen(paperEdge, 1));
    p.drawPath(sheet);
    QPainterPath fold(QPointF(x1 - 0.5 - ear, y0 + 0.5));
    fold.lineTo(x1 - 0.5 - ear, y0 + 0.5 + ear);
    fold.lineTo(x1 - 0.5, y0 + 0.5 + ear);
    fold.closeSubpath();
    p.setBrush(QColor(0xd5, 0xdc, 0xe4));
    p.drawPath(fold);
}

void textLines(QPainter& p, int x0, int x1, int y0, int count, int step, const QColor& colour)
{
    for (int i = 0; i < count; ++i)
        p.fillRect(QRect(x0, y0 + i * step, x1 - x0, 1), colour);
}

QImage glyphNew()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p, 2, 1, 13, 15, 4);
    // A green plus: a fresh sheet.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1e, 0x7d, 0x32));
    p.drawEllipse(QRectF(8, 8, 8, 8));
    p.fillRect(QRect(11, 9, 2, 6), Qt::white);
    p.fillRect(QRect(9, 11, 6, 2), Qt::white);
    return image;
}

QImage glyphOpen()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge(0x9a, 0x6a, 0x0c);
    // Back of the folder with its tab.
    QPainterPath back(QPointF(1.5, 3.5));
    back.lineTo(5.5, 3.5);
    back.lineTo(6.5, 4.5);
    back.lineTo(12.5, 4.5);
    back.lineTo(12.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(0xe0, 0xa8, 0x2e));
    p.drawPath(back);
    // A sheet peeking out.
    p.setPen(QPen(paperEdge, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 5.5, 8, 5));
    // The open front flap.
    QPainterPath front(QPointF(3.5, 7.5));
    front.lineTo(15.5, 7.5);
    front.lineTo(12.5, 13.5);
    front.lineTo(1.5, 13.5);
    front.closeSubpath();
    QLinearGradient g(0, 7, 0, 14);
    g.setColorAt(0, QColor(0xff, 0xdb, 0x6e));
    g.setColorAt(1, QColor(0xf2, 0xb8, 0x3a));
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawPath(front);
    return image;
}

QImage glyphSave()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Body with one cut corner.
    QPainterPath body(QPointF(1.5, 1.5));
    body.lineTo(12.5, 1.5);
    body.lineTo(14.5, 3.5);
    body.lineTo(14.5, 14.5);
    body.lineTo(1.5, 14.5);
    body.closeSubpath();
    QLinearGradient g(0, 1, 0, 15);
    g.setColorAt(0, QColor(0x3d, 0x72, 0xb8));
    g.setColorAt(1, QColor(0x23, 0x4f, 0x8c));
    p.setPen(QPen(QColor(0x16, 0x33, 0x5c), 1));
    p.setBrush(g);
    p.drawPath(body);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Metal shutter with its window.
    p.fillRect(QRect(4, 2, 8, 5), QColor(0xd8, 0xde, 0xe6));
    p.fillRect(QRect(9, 3, 2, 3), QColor(0x2a, 0x3c, 0x55));
    // Label.
    p.fillRect(QRect(3, 9, 10, 5), Qt::white);
    p.fillRect(QRect(4, 10, 8, 1), QColor(0xc8, 0x2a, 0x2a));
    p.fillRect(QRect(4, 12, 6, 1), QColor(0xa0, 0xaa, 0xb6));
    return image;
}

QImage glyphPersonCard()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3d, 0x55, 0x73), 1));
    QLinearGradient g(0, 2, 0, 14);
    g.setColorAt(0, QColor(0xf4, 0xf8, 0xfc));
    g.setColorAt(1, QColor(0xd9, 0xe4, 0xef));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 1.5, 1.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(1, 3, 14, 2), QColor(0x2f, 0x5d, 0x9a));
    p.setRenderHint(QPainter::Antialiasing);
    // Head and shoulders.
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawEllipse(QRectF(3, 6, 4, 4));
    QPainterPath shoulders(QPointF(2, 13));
    shoulders.cubicTo(QPointF(2, 9.8), QPointF(8, 9.8), QPointF(8, 13));
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    // Data lines.
    p.setRenderHint(QPainter::Antialiasing, false);
    textLines(p, 9, 14, 7, 3, 2, QColor(0x5a, 0x6e, 0x84));
    return image;
}

QImage glyphAnswering()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p, 0, 1, 11, 16, 0);
    // Three statements: two answered (lit lamps), the third being marked.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 4.5 + i * 4;
        p.setPen(QPen(i < 2 ? QColor(0x15, 0x6e, 0x22) : paperEdge, 0.9));
        p.setBrush(i < 2 ? QColor(0x3c, 0xb8, 0x44) : QColor(Qt::white));
        p.drawEllipse(QPointF(3.5, y), 1.6, 1.6);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(6, int(y), 3, 1), QColor(0x8a, 0x96, 0xa4));
        p.setRenderHint(QPainter::Antialiasing);
    }
    // The pencil, its point on the third line.
    p.save();
    p.translate(8.2, 13.6);
    p.rotate(-55);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xc8, 0x90));
    p.drawPolygon(QPolygonF { QPointF(0, 0), QPointF(3.2, -1.6), QPointF(3.2, 1.6) });
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawPolygon(QPolygonF { QPointF(0, 0), QPointF(1.2, -0.6), QPointF(1.2, 0.6) });
    p.setBrush(QColor(0xf2, 0xa9, 0x00));
    p.drawRect(QRectF(3.2, -1.6, 7.0, 3.2));
    p.setBrush(QColor(0xc4, 0x7c, 0x00));
    p.drawRect(QRectF(3.2, 0.5, 7.0, 1.1));
    p.setBrush(QColor(0xa8, 0xb0, 0xb8));
    p.drawRect(QRectF(10.2, -1.6, 1.1, 3.2));
    p.setBrush(QColor(0xe0, 0x70, 0x82));
    p.drawRoundedRect(QRectF(11.3, -1.6, 1.8, 3.2), 0.7, 0.7);
    p.restore();
    return image;
}

QImage glyphResults()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Centre on a pixel's middle so the axes fall on whole pixels.
    const QPointF c(7.5, 7.5);
    const qreal r = 7;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    // A sharper profile than the emblem's, so it reads at this size.
    constexpr std::array<double, 8> profile { 0.62, 0.96, 0.82, 0.50, 0.34, 0.48, 0.58, 0.80 };
    const QPainterPath shape = profileShape(c, r, profile);
    p.setPen(QPen(QColor(0xa8, 0x20, 0x20), 0.8));
    p.setBrush(QColor(0xe6, 0x4a, 0x4a));
    p.drawPath(shape);
    p.setPen(QPen(QColor(0x1f, 0x3a, 0x5f, 170), 1));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.setPen(QPen(navy, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r - 0.1, r - 0.1);
    return image;
}

QImage glyphDocument()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p, 3, 1, 15, 15, 4);
    p.setRenderHint(QPainter::Antialiasing, false);
    textLines(p, 8, 13, 6, 4, 2, QColor(0x8a, 0x96, 0xa4));
    // Word-processor badge with a W.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2b, 0x57, 0x9a));
    p.drawRoundedRect(QRectF(0, 4, 9, 9), 1.2, 1.2);
    p.setPen(QPen(Qt::white, 1.1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF { QPointF(1.6, 6), QPointF(3.0, 11), QPointF(4.5, 7.6), QPointF(6.0, 11),
                               QPointF(7.4, 6) });
    return image;
}

// The "taken" mark beside an archive name: a filed sheet with a tick.
QImage takenMark()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p, 1, 0, 12, 14, 3);
    p.setRenderHint(QPainter::Antialiasing, false);
    textLines(p, 3, 9, 4, 3, 2, QColor(0x8a, 0x96, 0xa4));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPolygonF tick { QPointF(6.5, 11), QPointF(9, 13.5), QPointF(14, 7.5) };
    p.drawPolyline(tick);
    p.setPen(QPen(QColor(0x1e, 0x8c, 0x3a), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(tick);
    return image;
}

QImage warningSign()
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(16, 2.5);
    triangle.lineTo(30.5, 28.5);
    triangle.lineTo(1.5, 28.5);
    triangle.closeSubpath();
    QLinearGradient g(0, 2, 0, 29);
    g.setColorAt(0, QColor(0xff, 0xe0, 0x66));
    g.setColorAt(1, QColor(0xf5, 0xb3, 0x00));
    p.setPen(QPen(QColor(0xb0, 0x74, 0x00), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x26, 0x1c, 0x00));
    QPainterPath bar(QPointF(14.4, 10));
    bar.lineTo(17.6, 10);
    bar.lineTo(16.9, 20.5);
    bar.lineTo(15.1, 20.5);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(16, 24.2), 1.8, 1.8);
    return image;
}

// Pin buttons of the results window: the square marker in its colour, with a
// pin through it.
QImage pinGlyph(const QColor& colour)
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 6, 8, 8);
    p.drawRect(2, 7, 6, 6);
    p.setRenderHint(QPainter::Antialiasing);
    // Needle into the middle of the marker.
    p.setPen(QPen(QColor(0x70, 0x78, 0x82), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5, 10.5), QPointF(10.5, 5.5));
    // Pin head with a highlight.
    QRadialGradient head(QPointF(10.8, 3.6), 4.5);
    head.setColorAt(0, colour.lighter(175));
    head.setColorAt(0.45, colour);
    head.setColorAt(1, colour.darker(150));
    p.setPen(QPen(colour.darker(170), 0.8));
    p.setBrush(head);
    p.drawEllipse(QPointF(11.8, 4.2), 3.4, 3.4);
    return image;
}

QImage closeCross()
{
    QImage image = canvas(12, 12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3a, 0x3f, 0x46), 1.7, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
    p.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
    return image;
}

// ---------------------------------------------------------------- lamps

// One lamp of the answer buttons, on the button face.
void drawLamp(QPainter& p, QRectF box, bool lit, bool disabled)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = box.center();
    const qreal r = box.width() / 2 - 2; // room for the glow of a lit lamp
    p.setPen(Qt::NoPen);

    if (lit && !disabled) {
        QRadialGradient glow(c, r + 2);
        glow.setColorAt(0.75, QColor(0x40, 0xe0, 0x40, 110));
        glow.setColorAt(1, QColor(0x40, 0xe0, 0x40, 0));
        p.setBrush(glow);
        p.drawEllipse(c, r + 2, r + 2);
    }

    // Bezel: a dark ring with a light lower rim, as if set into the button.
    QLinearGradient bezel(c.x(), c.y() - r, c.x(), c.y() + r);
    bezel.setColorAt(0, disabled ? QColor(0xa8, 0xa8, 0xa8) : QColor(0x5c, 0x60, 0x66));
    bezel.setColorAt(1, disabled ? QColor(0xe4, 0xe4, 0xe4) : QColor(0xfc, 0xfc, 0xfc));
    p.setBrush(bezel);
    p.drawEllipse(c, r, r);

    QColor core, rim;
    if (disabled) {
        core = lit ? QColor(0xf2, 0xf2, 0xf2) : QColor(0xc8, 0xc8, 0xc8);
        rim = lit ? QColor(0xb4, 0xb4, 0xb4) : QColor(0x9a, 0x9a, 0x9a);
    } else if (lit) {
        core = QColor(0xc8, 0xff, 0x90);
        rim = QColor(0x12, 0x9c, 0x1e);
    } else {
        core = QColor(0x50, 0x64, 0x4c);
        rim = QColor(0x18, 0x22, 0x18);
    }
    const qreal lens = r - 1.4;
    QRadialGradient body(c + QPointF(-lens * 0.2, -lens * 0.25), lens * 1.2);
    body.setColorAt(0, core);
    body.setColorAt(1, rim);
    p.setBrush(body);
    p.drawEllipse(c, lens, lens);

    // Specular highlight, upper left.
    const QPointF spot = c + QPointF(-lens * 0.28, -lens * 0.4);
    QRadialGradient shine(spot, lens * 0.55);
    shine.setColorAt(0, QColor(255, 255, 255, lit ? 230 : (disabled ? 150 : 110)));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(spot, lens * 0.55, lens * 0.42);
    p.restore();
}

// Normal lamp on the left, disabled lamp on the right, both on the button face.
QImage lampPair(bool lit)
{
    const int size = 20;
    QImage image = canvas(2 * size, size, buttonFace);
    QPainter p(&image);
    drawLamp(p, QRectF(0, 0, size, size), lit, false);
    drawLamp(p, QRectF(size, 0, size, size), lit, true);
    p.end();
    // The lower left pixel is the button face: a toolkit that takes the lower
    // left colour as transparent leaves just the lamp.
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("data/pictures");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    struct Picture {
        const char* name;
        QImage image;
    };
    const Picture pictures[] = {
        { "fokep.png", mainBackground() },
        { "logo.png", logo() },
        { "hatter.png", questionnaireBackground() },
        { "nevjegy1.png", aboutEmblem() },
        { "nevjegy2.png", aboutBook() },
        { "gomb_uj.png", glyphNew() },
        { "gomb_megnyit.png", glyphOpen() },
        { "gomb_ment.png", glyphSave() },
        { "gomb_szemadat.png", glyphPersonCard() },
        { "gomb_felvetel.png", glyphAnswering() },
        { "gomb_eredmenyek.png", glyphResults() },
        { "gomb_doc.png", glyphDocument() },
        { "led3on.bmp", lampPair(true) },
        { "led3off.bmp", lampPair(false) },
        { "pipa.png", takenMark() },
        { "figyelem.png", warningSign() },
        { "gomb_pin_kek.png", pinGlyph(guestBlue) },
        { "gomb_pin_piros.png", pinGlyph(ownRed) },
        { "gomb_bezar.png", closeCross() },
    };
    bool ok = true;
    for (const Picture& picture : pictures)
        ok = save(picture.image, folder, QLatin1String(picture.name)) && ok;
    return ok ? 0 : 1;
}
