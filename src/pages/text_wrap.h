#pragma once
// A text broken into lines at its blanks so that each fits a width, for
// the notes of the figures: a note is said whole, never cut short.
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

// The lines, each as wide as `width` at the most; a word wider than the
// width alone is a line of its own.
QStringList wrappedLines(const QFontMetricsF& metrics, const QString& text, double width);
