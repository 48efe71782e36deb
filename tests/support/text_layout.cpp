#include "text_layout.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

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

double pdfWordHeight(const QFont& font, double points)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("word.pdf"));
    {
        QPdfWriter writer(path);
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
        if (a.xMin < margin - Slack || a.yMin < margin - Slack || a.xMax > sheet.width() - margin + Slack
            || a.yMax > sheet.height() - margin + Slack)
            faults.append(QStringLiteral("near an edge: ") + described(a));
        if (a.yMax - a.yMin < lowest - Slack)
            faults.append(QStringLiteral("too small: ") + described(a));
        for (qsizetype j = i + 1; j < page.size(); ++j) {
            const PdfWord& b = page[j];
            const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            if (across > Slack && down > Slack)
                faults.append(QStringLiteral("overlap: ") + described(a) + QStringLiteral(" and ") + described(b));
        }
    }
    return faults;
}
