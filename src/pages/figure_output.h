#pragma once
// The tools' pages as files: a PDF, or the same drawing as a PNG picture
// at 300 dpi or an SVG drawing, chosen by the output file's name. Kept
// apart from the rest of the pages (and in a library of its own) since
// only ormix-report writes SVG: the program does not load Qt's SVG module.
#include <QByteArrayView>
#include <QPageLayout>
#include <QSize>
#include <QSizeF>
#include <functional>
#include <optional>

class QIODevice;
class QPainter;

enum class FigureFormat { Pdf, Png, Svg };

// By the name's extension, with case ignored: ".png" a PNG, ".svg" an SVG,
// every other name (and "-", standard output) a PDF.
FigureFormat figureFormat(QByteArrayView outputPath);

// The report's page as the program's PDF printer lays it out: A4 with
// 10 point margins; or, given a size in millimetres, a sheet of that size
// with no margins: a figure cut to its content.
QPageLayout reportPageLayout(const std::optional<QSizeF>& millimetres = std::nullopt);
// The area inside the margins in device units at the report's resolution:
// the `area` every page is painted on.
QSize figureArea(const std::optional<QSizeF>& millimetres = std::nullopt);

// A PNG or SVG shows the pages one below the other in one picture; this
// many at the most (a picture of more would be too large to be of use).
constexpr int MostPicturePages = 8;

// Paints `pages` pages, each with `paint` onto its area (the painter's
// origin at the area's top-left corner), and writes them to `device`: a
// PDF of that many A4 pages at the report's resolution, or one picture of
// A4 sheets at 300 dpi (2480 × 3508 pixels each) with the pages one below
// the other, the drawing where the PDF has it. Given a size in
// millimetres, sheets of that size instead (a PNG of it at 300 dpi, an SVG
// drawing that wide and high). An SVG names a generic family after each
// face, so that a machine without the face sets it in its kind.
// False when the painter cannot start or the picture cannot be written.
bool writeFigure(QIODevice& device, FigureFormat format, int pages,
                 const std::function<void(QPainter& painter, QSize area, int page)>& paint,
                 const std::optional<QSizeF>& millimetres = std::nullopt);

// An SVG drawing's font families each followed by its generic family
// ("Liberation Sans" by sans-serif, a fixed-pitch face by monospace).
QByteArray withGenericFamilies(const QByteArray& svg);
