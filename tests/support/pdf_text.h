#pragma once
// Reading back what a PDF shows, through poppler's pdftotext, pdfinfo and
// pdftoppm: the words of each page with their boxes in points, rows of text
// rebuilt from them, and a page as the picture a reader sees.
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
using PdfPage = QList<PdfWord>;

// The pages of the file; empty when it cannot be read.
QList<PdfPage> pdfPages(const QString& path);
// The page count pdfinfo reports; -1 when it cannot read the file.
int pdfPageCount(const QString& path);

// The row of text whose top lies at `top` points, starting at `left` and
// ending before `right`: words of a fixed-pitch font put together with the
// blanks their gaps hold, the blanks in front counted from `left`.
QString pdfRowText(const PdfPage& page, double left, double top, double right = 1e9);

// Page `page` (from 1) drawn at `dpi` dots per inch in grey, without
// smoothing; null when it cannot be drawn.
QImage pdfPageImage(const QString& path, int page, int dpi);
// Where a point `points` from the page's top-left corner lands on such a
// picture.
QPoint pdfPixel(QPointF points, int dpi);

// The dark pixels that run unbroken through `at`, across and up and down:
// the size of a solid mark there.
QSize inkRunThrough(const QImage& image, QPoint at);
// A thin ring of `radius` pixels about `centre`: ink on it and none well
// inside or outside it, looking right, up and up to the right (a mark's
// guide line leaves it down to the left).
bool ringAt(const QImage& image, QPoint centre, int radius);
