/*
 * Writes a figure of one or more pages as PDF, PNG or SVG, choosing the format from the output
 * path's extension. Each writer calls the Paint callback once per page with the painter, the size
 * it may fill in pixels at ReportResolution, and the page's index. PDF gets one document page per
 * figure page; PNG and SVG get a single tall image with the sheets stacked by paintSheets. Without
 * a size in millimetres the sheet is A4 with 10 pt margins; with one, it is exactly that size with
 * no margins.
 */
#include "pages/figure_output.h"

#include "pages/printed_report.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

namespace {

// Case-insensitive, and the path must be longer than the extension, so a bare ".png" does not
// count.
bool endsWith(QByteArrayView path, const char* extension)
{
    const QByteArrayView wanted(extension);
    return path.size() > wanted.size() && path.last(wanted.size()).compare(wanted, Qt::CaseInsensitive) == 0;
}

using Sheet = std::optional<QSizeF>;
using Paint = std::function<void(QPainter&, QSize, int)>;

// The sheet and the area's corner on it, in pixels at the report's resolution.
QRect sheetPixels(const Sheet& sheet)
{
    // From millimetres: A4's 210 × 297 mm are 2480 × 3508 pixels at 300 dpi.
    const QSizeF millimetres = sheet ? *sheet : reportPageLayout().pageSize().size(QPageSize::Millimeter);
    return QRect(0, 0, int(std::lround(millimetres.width() * ReportResolution / 25.4)),
                 int(std::lround(millimetres.height() * ReportResolution / 25.4)));
}

// The margins' offset on A4; a sized sheet has zero margins, so its corner is the sheet's.
QPoint areaCorner(const Sheet& sheet)
{
    return reportPageLayout(sheet).paintRectPixels(ReportResolution).topLeft();
}

// Every page on its sheet, the sheets one below the other.
void paintSheets(QPainter& painter, int pages, const Paint& paint, const Sheet& sheetSize)
{
    const QSize sheet = sheetPixels(sheetSize).size();
    // RGB32 pixels start undefined and an SVG has no background, so every sheet is filled white
    // before any painting.
    painter.fillRect(QRect(0, 0, sheet.width(), sheet.height() * pages), Qt::white);
    for (int page = 0; page < pages; ++page) {
        painter.save();
        painter.translate(areaCorner(sheetSize) + QPoint(0, sheet.height() * page));
        // On a sized sheet the area is the whole sheet; on A4 it is the area inside the margins,
        // the same size the PDF writer reports.
        paint(painter, sheetSize ? sheet : figureArea(), page);
        painter.restore();
    }
}

bool writePdf(QIODevice& device, int pages, const Paint& paint, const Sheet& sheet)
{
    QPdfWriter writer(&device);
    writer.setResolution(ReportResolution);
    writer.setPageLayout(reportPageLayout(sheet));
    writer.setCreator(QStringLiteral("ormix-report"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 0; page < pages; ++page) {
        // The writer already holds one page, so a new one is opened only before each later page.
        if (page > 0)
            writer.newPage();
        paint(painter, QSize(writer.width(), writer.height()), page);
    }
    return painter.end();
}

bool writePng(QIODevice& device, int pages, const Paint& paint, const Sheet& sheetSize)
{
    const QSize sheet = sheetPixels(sheetSize).size();
    QImage image(sheet.width(), sheet.height() * pages, QImage::Format_RGB32);
    // A null image means its pixels could not be allocated, as with a very tall image from many
    // pages.
    if (image.isNull())
        return false;
    // Dots per inch divided by 0.0254 metres per inch gives dots per metre.
    const int dotsPerMeter = int(std::lround(ReportResolution / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter;
    if (!painter.begin(&image))
        return false;
    paintSheets(painter, pages, paint, sheetSize);
    painter.end();
    return image.save(&device, "PNG");
}

bool writeSvg(QIODevice& device, int pages, const Paint& paint, const Sheet& sheetSize)
{
    const QSize sheet = sheetPixels(sheetSize).size();
    // Drawn into a buffer first, so the text can be rewritten before anything reaches the device.
    QBuffer drawing;
    drawing.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&drawing);
    generator.setResolution(ReportResolution);
    generator.setSize(QSize(sheet.width(), sheet.height() * pages));
    generator.setViewBox(QRect(0, 0, sheet.width(), sheet.height() * pages));
    generator.setTitle(QStringLiteral("ormix-report"));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    paintSheets(painter, pages, paint, sheetSize);
    if (!painter.end())
        return false;
    QByteArray svg = withGenericFamilies(drawing.data());
    if (sheetSize) {
        // The size as asked, not as the whole pixels make it.
        static const QRegularExpression size(QStringLiteral(R"(<svg width="[^"]*" height="[^"]*")"));
        svg = QString::fromUtf8(svg)
                  .replace(size, QStringLiteral(R"(<svg width="%1mm" height="%2mm")")
                                     .arg(sheetSize->width(), 0, 'f', 2)
                                     .arg(sheetSize->height() * pages, 0, 'f', 2))
                  .toUtf8();
    }
    // Succeeds only if the device takes every byte.
    return device.write(svg) == svg.size();
}

} // namespace

// Adds a generic family after each single face, so a viewer without that face falls back to a
// similar one: font-family="Face" becomes font-family="'Face', sans-serif", or monospace when the
// face is fixed-pitch. Values holding a quote or comma are not matched and stay as they are.
QByteArray withGenericFamilies(const QByteArray& svg)
{
    static const QRegularExpression family(QStringLiteral(R"re(font-family="([^",']*)")re"));
    QString text = QString::fromUtf8(svg);
    QString out;
    qsizetype from = 0;
    for (auto it = family.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString face = match.captured(1);
        const QString generic = QFontDatabase::isFixedPitch(face) ? QStringLiteral("monospace") : QStringLiteral("sans-serif");
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += QStringLiteral(R"(font-family="'%1', %2")").arg(face, generic);
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out.toUtf8();
}

FigureFormat figureFormat(QByteArrayView outputPath)
{
    if (endsWith(outputPath, ".png"))
        return FigureFormat::Png;
    if (endsWith(outputPath, ".svg"))
        return FigureFormat::Svg;
    // Any other ending, or none, gives PDF.
    return FigureFormat::Pdf;
}

QPageLayout reportPageLayout(const std::optional<QSizeF>& millimetres)
{
    if (millimetres)
        return QPageLayout(QPageSize(*millimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                           QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

QSize figureArea(const std::optional<QSizeF>& millimetres)
{
    return reportPageLayout(millimetres).paintRectPixels(ReportResolution).size();
}

bool writeFigure(QIODevice& device, FigureFormat format, int pages, const Paint& paint, const std::optional<QSizeF>& millimetres)
{
    switch (format) {
    case FigureFormat::Png:
        return writePng(device, pages, paint, millimetres);
    case FigureFormat::Svg:
        return writeSvg(device, pages, paint, millimetres);
    case FigureFormat::Pdf:
        break;
    }
    // Reached for Pdf and for any value the switch does not name.
    return writePdf(device, pages, paint, millimetres);
}
