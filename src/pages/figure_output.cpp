#include "pages/figure_output.h"

#include "pages/printed_report.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

namespace {

bool endsWith(QByteArrayView path, const char* extension)
{
    const QByteArrayView wanted(extension);
    return path.size() > wanted.size() && path.last(wanted.size()).compare(wanted, Qt::CaseInsensitive) == 0;
}

// The sheet and the area's corner on it, in pixels at the report's resolution.
QRect sheetPixels()
{
    // From millimetres: A4's 210 × 297 mm are 2480 × 3508 pixels at 300 dpi.
    const QSizeF millimetres = reportPageLayout().pageSize().size(QPageSize::Millimeter);
    return QRect(0, 0, int(std::lround(millimetres.width() * ReportResolution / 25.4)),
                 int(std::lround(millimetres.height() * ReportResolution / 25.4)));
}

QPoint areaCorner()
{
    return reportPageLayout().paintRectPixels(ReportResolution).topLeft();
}

// Every page on its sheet, the sheets one below the other.
void paintSheets(QPainter& painter, int pages, const std::function<void(QPainter&, QSize, int)>& paint)
{
    const QSize sheet = sheetPixels().size();
    painter.fillRect(QRect(0, 0, sheet.width(), sheet.height() * pages), Qt::white);
    for (int page = 0; page < pages; ++page) {
        painter.save();
        painter.translate(areaCorner() + QPoint(0, sheet.height() * page));
        paint(painter, figureArea(), page);
        painter.restore();
    }
}

bool writePdf(QIODevice& device, int pages, const std::function<void(QPainter&, QSize, int)>& paint)
{
    QPdfWriter writer(&device);
    writer.setResolution(ReportResolution);
    writer.setPageLayout(reportPageLayout());
    writer.setCreator(QStringLiteral("ormix-report"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        paint(painter, QSize(writer.width(), writer.height()), page);
    }
    return painter.end();
}

bool writePng(QIODevice& device, int pages, const std::function<void(QPainter&, QSize, int)>& paint)
{
    const QSize sheet = sheetPixels().size();
    QImage image(sheet.width(), sheet.height() * pages, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    const int dotsPerMeter = int(std::lround(ReportResolution / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter;
    if (!painter.begin(&image))
        return false;
    paintSheets(painter, pages, paint);
    painter.end();
    return image.save(&device, "PNG");
}

bool writeSvg(QIODevice& device, int pages, const std::function<void(QPainter&, QSize, int)>& paint)
{
    const QSize sheet = sheetPixels().size();
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setResolution(ReportResolution);
    generator.setSize(QSize(sheet.width(), sheet.height() * pages));
    generator.setViewBox(QRect(0, 0, sheet.width(), sheet.height() * pages));
    generator.setTitle(QStringLiteral("ormix-report"));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    paintSheets(painter, pages, paint);
    return painter.end();
}

} // namespace

FigureFormat figureFormat(QByteArrayView outputPath)
{
    if (endsWith(outputPath, ".png"))
        return FigureFormat::Png;
    if (endsWith(outputPath, ".svg"))
        return FigureFormat::Svg;
    return FigureFormat::Pdf;
}

QPageLayout reportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

QSize figureArea()
{
    return reportPageLayout().paintRectPixels(ReportResolution).size();
}

bool writeFigure(QIODevice& device, FigureFormat format, int pages,
                 const std::function<void(QPainter&, QSize, int)>& paint)
{
    switch (format) {
    case FigureFormat::Png:
        return writePng(device, pages, paint);
    case FigureFormat::Svg:
        return writeSvg(device, pages, paint);
    case FigureFormat::Pdf:
        break;
    }
    return writePdf(device, pages, paint);
}
