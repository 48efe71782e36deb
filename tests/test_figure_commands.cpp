// The figure options of ormix-report run as the program it is: a figure of
// a given size in millimetres in each format, in English, with its values
// apart in a table of their own; the SVG drawing set in the PDF's type
// sizes; the curve plot; and the options' usage errors.
#include "pdf_text.h"
#include "record/archive_format.h"
#include "test_files.h"
#include "text_layout.h"
#include "tool_run.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

const QString Score = QStringLiteral(ORMIX_SCORE_BIN);
const QString Report = QStringLiteral(ORMIX_REPORT_BIN);

QString pageText(const PdfPage& page)
{
    QStringList words;
    for (const PdfWord& word : page)
        words.append(word.text);
    return words.join(QLatin1Char(' '));
}

// The page's size in points as pdfinfo gives it.
QSizeF pdfPageSize(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { path });
    info.waitForFinished();
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) : QSizeF();
}

// The height of each word's box, the first time the word is met.
QHash<QString, double> wordHeights(const PdfPage& page)
{
    QHash<QString, double> heights;
    for (const PdfWord& word : page) {
        if (!heights.contains(word.text))
            heights.insert(word.text, word.yMax - word.yMin);
    }
    return heights;
}

} // namespace

class TestFigureCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeHonoured_data();
    void sizeHonoured();
    void svgSetAsThePdf();
    void valuesApart();
    void curvePlot();
    void usageErrors_data();
    void usageErrors();

private:
    QTemporaryDir m_dir;
};

// Five files of two topics and one with none.
void TestFigureCommands::initTestCase()
{
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("groups")));
    const auto write = [&](const char* name, const char* fixture, const char* topic) {
        ArchiveContent content = parseArchive(readTestFile(fixturePath(QString::fromLatin1(fixture))));
        content.personal.topic = QString::fromUtf8(topic);
        writeTestFile(m_dir.filePath(QStringLiteral("groups/") + QLatin1String(name)), formatArchive(content));
    };
    write("a1.orx", "score/KOVACS.orx", "kontroll");
    write("a2.orx", "score/KOVACS.orx", "kontroll");
    write("b1.orx", "score/b.x.or2", "beteg");
    write("b2.orx", "summary/skew.orx", "beteg");
    write("c1.orx", "summary/skew.orx", "");
}

void TestFigureCommands::sizeHonoured_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QSizeF>("millimetres");
    QTest::newRow("PDF, 85 mm") << "abra.pdf" << "85x140" << QSizeF(85, 140);
    QTest::newRow("PDF, 175 mm, X in capitals") << "abra.pdf" << "175X120.5" << QSizeF(175, 120.5);
    QTest::newRow("PNG, 85 mm") << "abra.png" << "85x140" << QSizeF(85, 140);
    QTest::newRow("SVG, 85 mm") << "abra.svg" << "85x140" << QSizeF(85, 140);
}

// --size WIDTHxHEIGHT: the PDF's page, the PNG's pixels at 300 dpi and the
// SVG's width and height, each that size to the millimetre (a PDF's page
// is set in whole points, a tenth of a millimetre and a half at the most
// off what is asked; the others are set as asked).
void TestFigureCommands::sizeHonoured()
{
    QFETCH(QString, name);
    QFETCH(QString, size);
    QFETCH(QSizeF, millimetres);
    const QString path = m_dir.filePath(QStringLiteral("sized-") + name);
    const ToolRun run = runTool(Report,
        { QStringLiteral("--groups"), QStringLiteral("--by"), QStringLiteral("topic"), QStringLiteral("--seed"), QStringLiteral("4"),
            QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--size"), size, QStringLiteral("-o"), path,
            QStringLiteral("groups") },
        m_dir.path());
    QCOMPARE(run.exitCode, 0);
    if (name.endsWith(QStringLiteral(".pdf"))) {
        const QSizeF points = pdfPageSize(path);
        QVERIFY2(std::abs(points.width() * 25.4 / 72 - millimetres.width()) < 0.2, qPrintable(QString::number(points.width())));
        QVERIFY2(std::abs(points.height() * 25.4 / 72 - millimetres.height()) < 0.2, qPrintable(QString::number(points.height())));
        QString text;
        for (const PdfPage& page : pdfPages(path))
            text += pageText(page) + QLatin1Char(' ');
        QVERIFY2(text.contains(QStringLiteral("(empty) (n = 1)")) && text.contains(QStringLiteral("elevation")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Ormix")), qPrintable(text)); // no title unless asked
    } else if (name.endsWith(QStringLiteral(".png"))) {
        const QImage image(path, "PNG");
        QCOMPARE(image.size(), QSize(int(std::lround(millimetres.width() * 300 / 25.4)), int(std::lround(millimetres.height() * 300 / 25.4))));
        QCOMPARE(std::lround(image.dotsPerMeterX() * 0.0254), 300L);
    } else {
        const QByteArray svg = readTestFile(path);
        QVERIFY2(svg.contains(QStringLiteral("<svg width=\"%1mm\" height=\"%2mm\"")
                                  .arg(millimetres.width(), 0, 'f', 2)
                                  .arg(millimetres.height(), 0, 'f', 2)
                                  .toLatin1()),
                 svg.left(300).constData());
        QVERIFY(QSvgRenderer(path).isValid());
    }
}

// The SVG drawing names a generic family after each face, and sets its
// texts in the sizes the PDF sets them.
void TestFigureCommands::svgSetAsThePdf()
{
    const QString pdf = m_dir.filePath(QStringLiteral("type.pdf"));
    const QString svg = m_dir.filePath(QStringLiteral("type.svg"));
    for (const QString& out : { pdf, svg }) {
        const ToolRun run = runTool(Report,
            { QStringLiteral("--groups"), QStringLiteral("--by"), QStringLiteral("topic"), QStringLiteral("--seed"), QStringLiteral("4"),
                QStringLiteral("-o"), out, QStringLiteral("groups") },
            m_dir.path());
        QCOMPARE(run.exitCode, 0);
    }
    const QString drawing = QString::fromUtf8(readTestFile(svg));
    const QStringList families = [&] {
        QStringList found;
        for (auto it = QRegularExpression(QStringLiteral("font-family=\"([^\"]*)\"")).globalMatch(drawing); it.hasNext();)
            found.append(it.next().captured(1));
        found.removeDuplicates();
        return found;
    }();
    QVERIFY(families.contains(QStringLiteral("'Liberation Sans', sans-serif")));
    for (const QString& family : families)
        QVERIFY2(family.endsWith(QStringLiteral(", sans-serif")) || family.endsWith(QStringLiteral(", monospace")), qPrintable(family));

    // Each text's size in points, as its group's scale and its own size
    // make it; the PDF's read back from the height of a word's box against
    // the box of a word set at a known size.
    const auto svgPoints = [&](const QString& start) {
        static const QRegularExpression text(QStringLiteral(
            "<g [^>]*transform=\"matrix\\(([^)]*)\\)\"[^>]*font-size=\"([\\d.]+)\"[^>]*>\\s*<text[^>]*>([^<]*)</text>"));
        for (auto it = text.globalMatch(drawing); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (!match.captured(3).startsWith(start))
                continue;
            const QStringList m = match.captured(1).split(QLatin1Char(','));
            return match.captured(2).toDouble() * std::hypot(m[0].toDouble(), m[1].toDouble()) * 72 / 300;
        }
        return 0.0;
    };
    const QHash<QString, double> heights = wordHeights(pdfPages(pdf).first());
    QFont face(QStringLiteral("Liberation Sans"));
    for (const auto& [word, bold] : { std::pair { QStringLiteral("eleváció"), false }, std::pair { QStringLiteral("Ormix:"), true } }) {
        face.setBold(bold);
        QVERIFY2(heights.contains(word), qPrintable(word));
        const double inPdf = 10 * heights[word] / pdfWordHeight(face, 10);
        const double inSvg = svgPoints(word);
        QVERIFY2(std::abs(inPdf - inSvg) < 0.03,
                 qPrintable(QStringLiteral("%1: %2 pt in the PDF, %3 pt in the SVG").arg(word).arg(inPdf).arg(inSvg)));
    }
}

// --values FILE.csv: the legend names the groups with their sizes and no
// values; the values are the group table of ormix-score, each group named
// as the figure names it.
void TestFigureCommands::valuesApart()
{
    const QString pdf = m_dir.filePath(QStringLiteral("apart.pdf"));
    const QString csv = m_dir.filePath(QStringLiteral("values.csv"));
    const QStringList options = { QStringLiteral("--groups"), QStringLiteral("--by"), QStringLiteral("topic"),
        QStringLiteral("--seed"), QStringLiteral("8"), QStringLiteral("--boots"), QStringLiteral("300") };
    const ToolRun run = runTool(Report,
        options + QStringList { QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--values"), csv, QStringLiteral("-o"), pdf, QStringLiteral("groups") },
        m_dir.path());
    QCOMPARE(run.exitCode, 0);
    const QString text = pageText(pdfPages(pdf).first());
    QVERIFY2(text.contains(QStringLiteral("1. (empty) (n = 1)")) && text.contains(QStringLiteral("3. kontroll (n = 2)")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("elevation")) && !text.contains(QStringLiteral("eleváció")), qPrintable(text));
    const ToolRun scored = runTool(Score, options + QStringList { QStringLiteral("groups") }, m_dir.path());
    QCOMPARE(scored.exitCode, 0);
    QByteArray expected = scored.out;
    expected.replace("\r\n,1,", "\r\n(empty),1,");
    QCOMPARE(readTestFile(csv), expected);

    // Refused where the figure itself goes, before anything is read.
    const ToolRun same = runTool(Report, options + QStringList { QStringLiteral("--values"), pdf, QStringLiteral("-o"), pdf, QStringLiteral("groups") },
        m_dir.path());
    QCOMPARE(same.exitCode, 2);
}

// --curve: the scores against their angles with the axes' words, in English
// on a figure of a given size, and as a picture.
void TestFigureCommands::curvePlot()
{
    const QString pdf = m_dir.filePath(QStringLiteral("curve.pdf"));
    const ToolRun run = runTool(Report,
        { QStringLiteral("--curve"), QStringLiteral("--by"), QStringLiteral("topic"), QStringLiteral("--seed"), QStringLiteral("4"),
            QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--size"), QStringLiteral("85x90"), QStringLiteral("-o"), pdf,
            QStringLiteral("groups") },
        m_dir.path());
    QCOMPARE(run.exitCode, 0);
    const QList<PdfPage> pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    const QString text = pageText(pages.first());
    for (const QString& expected : { QStringLiteral("angle (degrees)"), QStringLiteral("mean score"), QStringLiteral("2. beteg (n = 2)") })
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    // The angles along the axis, the octant names under them, LM at both ends.
    QStringList words;
    for (const PdfWord& word : pages.first())
        words.append(word.text);
    for (const char* tick : { "0", "45", "90", "135", "180", "225", "270", "315", "360", "NO", "AP", "BC", "DE", "FG", "HI", "JK" })
        QVERIFY2(words.contains(QLatin1String(tick)), tick);
    QCOMPARE(words.count(QStringLiteral("LM")), 2);
    const QString png = m_dir.filePath(QStringLiteral("curve.png"));
    QCOMPARE(runTool(Report, { QStringLiteral("--curve"), QStringLiteral("--seed"), QStringLiteral("4"), QStringLiteral("-o"), png, QStringLiteral("groups") },
                 m_dir.path())
                 .exitCode,
        0);
    QCOMPARE(QImage(png).size(), QSize(2480, 3508));
}

void TestFigureCommands::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    const QString g = QStringLiteral("--groups");
    QTest::newRow("language") << QStringList { g, "--lang", "de" } << "ormix-report: --lang de: the language is en or hu";
    QTest::newRow("one side") << QStringList { g, "--size", "85" }
                              << "ormix-report: --size 85: width and height in millimetres, each from 30 to 1000, as 85x70";
    QTest::newRow("too small") << QStringList { g, "--size", "20x20" }
                               << "ormix-report: --size 20x20: width and height in millimetres, each from 30 to 1000, as 85x70";
    QTest::newRow("type 0") << QStringList { g, "--font-size", "0" } << "ormix-report: --font-size 0: points from 5 to 24, as 8 or 8.5";
    QTest::newRow("type text") << QStringList { g, "--font-size", "nyolc" }
                               << "ormix-report: --font-size nyolc: points from 5 to 24, as 8 or 8.5";
    QTest::newRow("title with the course") << QStringList { "--course", "--title" } << "ormix-report: --title goes with --groups or --curve";
    QTest::newRow("size of a report") << QStringList { "--size", "85x70" } << "ormix-report: --size goes with --groups or --curve";
    QTest::newRow("curve and groups") << QStringList { g, "--curve" }
                                      << "ormix-report: --curve makes a page of its own: give it without --groups and --course";
}

void TestFigureCommands::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const QString pdf = m_dir.filePath(QStringLiteral("usage.pdf"));
    QStringList all = arguments;
    if (all.contains(QStringLiteral("--groups")))
        all << QStringLiteral("--seed") << QStringLiteral("1");
    const ToolRun run = runTool(Report, all + QStringList { QStringLiteral("-o"), pdf, QStringLiteral("groups") }, m_dir.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("Usage: "), run.err.constData());
    QVERIFY2(QString::fromUtf8(run.err).trimmed().endsWith(reason), run.err.constData());
    QVERIFY(!QFile::exists(pdf));
}

ORMIX_PAINT_TEST_MAIN(TestFigureCommands)
#include "test_figure_commands.moc"
