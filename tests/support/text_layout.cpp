/*
 * Reads printed layout back from words extracted from a PDF. Words are sorted and grouped into
 * text lines. One word is rendered to measure its extracted box height. Every word is checked
 * against the margins and a minimum height, and every pair for overlapping boxes.
 */
#include "text_layout.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {

QString described(const PdfWord& word)
{
    return QStringLiteral("\"%1\" (%2, %3 – %4, %5)")
        .arg(word.text)
        .arg(word.xMin, 0, 'f', 1)
        .arg(word.yMin, 0, 'f', 1)
        .arg(word.xMax, 0, 'f', 1)
        .arg(word.yMax, 0, 'f', 1);
}

} // namespace

QStringList pdfTextLines(const PdfPage& page)
{
    PdfPage words = page;
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        // Tops less than a point apart count as one row and are ordered by x: a word at (x 50, y
        // 100.0) follows one at (x 20, y 100.6).
        return std::abs(a.yMin - b.yMin) < 1 ? a.xMin < b.xMin : a.yMin < b.yMin;
    });
    QStringList lines;
    // A top far from any word's, so that the first word opens a line.
    double top = -100;
    for (const PdfWord& word : words) {
        // Measured against the line's first top, not the previous word's: tops 100, 100.8 and
        // 101.6 give two lines, since 101.6 − 100 = 1.6.
        if (std::abs(word.yMin - top) < 1) {
            lines.last() += QLatin1Char(' ') + word.text;
        } else {
            lines.append(word.text);
            top = word.yMin;
        }
    }
    return lines;
}

double pdfWordHeight(const QFont& font, double points)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("word.pdf"));
    {
        QPdfWriter writer(path);
        // At 1200 dpi the point (1000, 2000) lies 60 pt right and 120 pt down, inside the page.
        writer.setResolution(1200);
        QPainter painter(&writer);
        QFont sized = font;
        sized.setPointSizeF(points);
        painter.setFont(sized);
        painter.drawText(QPointF(1000, 2000), QStringLiteral("Hg"));
    }
    const QList<PdfPage> pages = pdfPages(path);
    if (pages.isEmpty() || pages.first().isEmpty())
        return 0;
    const PdfWord& word = pages.first().first();
    return word.yMax - word.yMin;
}

QStringList textLayoutFaults(const PdfPage& page, QSizeF sheet, double margin, double lowest)
{
    constexpr double Slack = 0.01;
    QStringList faults;
    for (qsizetype i = 0; i < page.size(); ++i) {
        const PdfWord& a = page[i];
        // With the A4 sheet and a margin of FifteenMillimetres (about 42.52 pt), a word starting
        // at x 42.51 passes and one at 42.50 is reported.
        if (a.xMin < margin - Slack || a.yMin < margin - Slack || a.xMax > sheet.width() - margin + Slack
            || a.yMax > sheet.height() - margin + Slack)
            faults.append(QStringLiteral("near an edge: ") + described(a));
        if (a.yMax - a.yMin < lowest - Slack)
            faults.append(QStringLiteral("too small: ") + described(a));
        // Starting at i + 1 compares each pair once, so an overlap is reported once.
        for (qsizetype j = i + 1; j < page.size(); ++j) {
            const PdfWord& b = page[j];
            const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            // Both extents must exceed the slack: boxes that only touch, or lie side by side in
            // one row, give an `across` or `down` of at most zero and pass.
            if (across > Slack && down > Slack)
                faults.append(QStringLiteral("overlap: ") + described(a) + QStringLiteral(" and ") + described(b));
        }
    }
    return faults;
}
