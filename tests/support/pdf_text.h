#pragma once
// Reading back what a PDF shows, through poppler's pdftotext and pdfinfo:
// the words of each page with their boxes in points, and rows of text
// rebuilt from them.
#include <QList>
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
