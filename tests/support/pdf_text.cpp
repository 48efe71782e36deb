/*
 * Reads PDFs back by running poppler's command-line tools as child processes. pdfPages parses the
 * word boxes of pdftotext -bbox with regular expressions, and pdfRowText rebuilds rows from them.
 * pdfPageImage renders a page whose pixels inkRunThrough and ringAt probe, and pdfPixel maps
 * points to those pixels.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A timeout after 30 seconds or a non-zero exit gives empty output, which callers read as no
    // pages or as -1.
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
    // &amp; is replaced last, so an escaped entity such as "&amp;lt;" ends as "&lt;" rather than
    // "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Characters a word's box is wide in a fixed-pitch font.
double advance(const PdfWord& word)
{
    // At least one character is assumed, so an empty word cannot divide by zero; a box 12 points
    // wide holding 2 characters gives 6.
    return (word.xMax - word.xMin) / std::max<qsizetype>(1, word.text.size());
}

bool isInk(const QImage& image, QPoint at)
{
    return image.valid(at) && qGray(image.pixel(at)) < 128;
}

// Whether any pixel within one of `at` is dark.
bool inkNear(const QImage& image, QPoint at)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isInk(image, at + QPoint(dx, dy)))
                return true;
    return false;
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
    // The first part of the split is the text before the first page tag, so counting starts at 1.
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
        // The gap from the previous word's end, or from `left`, is divided by this word's
        // character width and rounded. Example: left 72, a word at 84 and 6 points a character
        // give 2 blanks. Overlaps give no blanks.
        const int blanks = int(std::lround((word.xMin - x) / advance(word)));
        text += QString(std::max(0, blanks), QLatin1Char(' ')) + word.text;
        x = word.xMax;
    }
    return text;
}

QImage pdfPageImage(const QString& path, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  { QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-r"),
                    QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-aa"), QStringLiteral("no"),
                    QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile"), path, base });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QImage(base + QStringLiteral(".pgm"));
}

QPoint pdfPixel(QPointF points, int dpi)
{
    // PDF points are 1/72 inch, so 72 points at 300 dpi land on pixel 300.
    return (points * dpi / 72.0).toPoint();
}

QSize inkRunThrough(const QImage& image, QPoint at)
{
    if (!isInk(image, at))
        return {};
    auto run = [&](QPoint step) {
        int n = 0;
        for (QPoint p = at + step; isInk(image, p); p += step)
            ++n;
        return n;
    };
    // Each run counts the ink beyond `at` in one direction until the first paper pixel; the 1
    // counts `at` itself.
    return { 1 + run({ -1, 0 }) + run({ 1, 0 }), 1 + run({ 0, -1 }) + run({ 0, 1 }) };
}

bool ringAt(const QImage& image, QPoint centre, int radius)
{
    for (const QPointF direction : { QPointF(1, 0), QPointF(0, -1), QPointF(M_SQRT1_2, -M_SQRT1_2) }) {
        auto at = [&](double r) { return centre + (direction * r).toPoint(); };
        // Ink must lie within one pixel of the ring, and every sampled pixel from 0.3 to 0.7 and
        // from 1.3 to 1.7 radii must be paper. With radius 10, that is ink near 10 and none at 3
        // to 7 or at 13 to 17. Image y grows downward, so (0, -1) looks up.
        if (!inkNear(image, at(radius)))
            return false;
        for (double r = 0.3 * radius; r <= 0.7 * radius; r += 1)
            if (isInk(image, at(r)))
                return false;
        for (double r = 1.3 * radius; r <= 1.7 * radius; r += 1)
            if (isInk(image, at(r)))
                return false;
    }
    return true;
}
