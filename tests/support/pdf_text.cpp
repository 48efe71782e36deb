#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QString unescape(QString text)
{
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Characters a word's box is wide in a fixed-pitch font.
double advance(const PdfWord& word)
{
    return (word.xMax - word.xMin) / std::max<qsizetype>(1, word.text.size());
}

} // namespace

QList<PdfPage> pdfPages(const QString& path)
{
    const QString html = QString::fromUtf8(run(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), path,
                                                                             QStringLiteral("-") }));
    static const QRegularExpression pageTag(QStringLiteral("<page "));
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfPage> pages;
    const QStringList parts = html.split(pageTag);
    for (qsizetype p = 1; p < parts.size(); ++p) {
        PdfPage page;
        auto words = wordTag.globalMatch(parts[p]);
        while (words.hasNext()) {
            const auto m = words.next();
            page.append({ unescape(m.captured(5)), m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble() });
        }
        pages.append(page);
    }
    return pages;
}

int pdfPageCount(const QString& path)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), { path }));
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = pages.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfRowText(const PdfPage& page, double left, double top, double right)
{
    PdfPage row;
    for (const PdfWord& word : page) {
        if (std::abs(word.yMin - top) < 0.6 && word.xMin > left - 0.6 && word.xMin < right)
            row.append(word);
    }
    std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    QString text;
    double x = left;
    for (const PdfWord& word : row) {
        const int blanks = int(std::lround((word.xMin - x) / advance(word)));
        text += QString(std::max(0, blanks), QLatin1Char(' ')) + word.text;
        x = word.xMax;
    }
    return text;
}
