/*
 * Greedy word wrap: each word joins the current line until the joined line would be wider than
 * `width`, and then it starts a new line.
 */
#include "pages/text_wrap.h"

QStringList wrappedLines(const QFontMetricsF& metrics, const QString& text, double width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A line's first word is always taken, however wide, so an over-wide word stands on a line
        // by itself.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    // Empty or all-blank text still gives one empty line.
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}
