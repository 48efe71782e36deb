#pragma once
// What a reader of a printed figure minds, read back from a PDF page's
// words: two texts that overlap, a text too close to an edge of the sheet,
// a text in type too small.
#include "pdf_text.h"

#include <QFont>
#include <QSizeF>
#include <QStringList>

// The page's words gathered into lines: words whose tops lie within a
// point of each other, left to right, one blank between, from the top.
QStringList pdfTextLines(const PdfPage& page);

// The A4 sheet in points, and 15 mm in points.
constexpr QSizeF A4Points(595.276, 841.89);
constexpr double FifteenMillimetres = 15 * 72 / 25.4;

// How high pdftotext makes the box of a word set in `font` at `points`
// point size (read back from a PDF of that one word).
double pdfWordHeight(const QFont& font, double points);

// Each fault on the page, described: two words whose boxes overlap (by more
// than a hundredth of a point), a word closer than `margin` points to an
// edge of `sheet`, a word whose box is lower than `lowest` points.
QStringList textLayoutFaults(const PdfPage& page, QSizeF sheet, double margin, double lowest);
