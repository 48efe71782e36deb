// ormix-report: one report page per archive file, the same page the results
// window prints, and what bad files and an unwritable output do.
#include "app/archive_commands.h"
#include "questionnaire/item_bank.h"
#include "record/archive_format.h"
#include "pages/printed_report.h"
#include "results/results_window.h"
#include "drive_widgets.h"
#include "pdf_text.h"
#include "test_program.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <cmath>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the report binary with the fixture folder as working directory, so relative arguments such
// as "report/ABC.orx" resolve there. If it runs past 60 seconds, qFatal stops the whole test
// program instead of failing one case.
Run runReport(const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(fixturePath(QString()));
    process.start(QStringLiteral(ORMIX_REPORT_BIN), arguments);
    if (!process.waitForFinished(60000))
        qFatal("ormix-report did not finish");
    return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

// Points of a unit on the A4 page: 10 point margins, 4 device units of
// 1/300 inch to the unit.
double pt(int units)
{
    // Unit 70, for example, lies 70 * 4 * 72 / 300 = 67.2 points past the 10-point margin, 77.2
    // points from the page edge. Both coordinates use the same mapping, so one function gives a
    // row's x and y.
    return 10 + units * 4 * 72.0 / ReportResolution;
}

// The page the results window prints for the file opened as Own and scored
// from its answers, with no marker pinned.
PdfPage menuPage(const QString& file)
{
    // This is a fresh program of its own, so printing here shares no state with any TestProgram
    // the caller holds.
    TestProgram tp;
    const QString pdf = tp.dir.filePath(QStringLiteral("menu.pdf"));
    tp.platform.pdfPath = pdf;
    // A4 with 10-point margins matches the offset in pt(), so the menu's page and the ormix-report
    // page share coordinates.
    tp.platform.printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                    QMarginsF(10, 10, 10, 10), QPageLayout::Point));
    // The print dialog is answered yes, so the print goes ahead into pdfPath.
    tp.platform.printDialogAnswer = true;
    readArchive(tp.program->state(), file, ExamSlot::Own);
    recordOf(*tp.program).scoreSource = ScoreSourceAuto;
    control<QAction>(*tp.program->results, "SajatNyomtatas")->trigger();
    const QList<PdfPage> pages = pdfPages(pdf);
    // An empty page comes back unless exactly one page was printed, so a later comparison fails
    // instead of indexing past the list.
    return pages.size() == 1 ? pages.first() : PdfPage();
}

// Each word becomes "text @ x,y" with its top-left corner at two decimals, so comparing two lists
// checks both the words and where they stand.
QStringList wordsAt(const PdfPage& page)
{
    QStringList words;
    for (const PdfWord& w : page)
        words.append(QStringLiteral("%1 @ %2,%3").arg(w.text).arg(w.xMin, 0, 'f', 2).arg(w.yMin, 0, 'f', 2));
    return words;
}

} // namespace

class TestOrmixReport : public QObject {
    Q_OBJECT
private slots:
    void onePagePerFileOfAFolder();
    void ownPointIsADisc();
    void badFileIsNamedAndSkipped();
    void unwritableOutputLeavesNoPdf();
    void help();
    void answeredLine_data();
    void answeredLine();
    void sexLineReadAsTheProgramReadsIt_data();
    void sexLineReadAsTheProgramReadsIt();
};

// "line" is the notice under the heading and "fault" the reason given in the message box. "saved
// unfinished" has a line but no fault: it is incomplete without being malformed. "finished" has
// neither.
void TestOrmixReport::answeredLine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line"); // under the heading; empty: none
    QTest::addColumn<QString>("fault"); // the box's reason; empty: no box
    QTest::newRow("58 answers") << "incomplete/short.orx" << "hiányos: 58/128 válasz"
                                << "a 8. sorban 128 helyett 58 karakter van";
    QTest::newRow("shifted") << "incomplete/shifted.orx" << "hiányos: 1/128 válasz" << "8 sor helyett 9 sor van benne";
    QTest::newRow("empty") << "incomplete/empty.orx" << "hiányos: 0/128 válasz" << "a fájl üres";
    QTest::newRow("saved unfinished") << "incomplete/unfinished.orx" << "hiányos: 58/128 válasz" << QString();
    QTest::newRow("finished") << "report/ABC.orx" << QString() << QString();
}

// A result says what it rests on: the results window, the printed report
// and ormix-report alike, and a file that is no well-formed archive is told
// once when it is opened.
void TestOrmixReport::answeredLine()
{
    QFETCH(QString, file);
    QFETCH(QString, line);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("jelentes.pdf"));
    const Run run = runReport({ QStringLiteral("-o"), pdf, file });
    QCOMPARE(run.exitCode, 0);
    // The warning appears on standard error exactly when the case expects a fault.
    QCOMPARE(run.err.contains(": warning: not a well-formed archive file ("), !fault.isEmpty());
    const QList<PdfPage> pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    // The row at height 120 comes after the heading rows 50 to 110. It must read as empty when no
    // line is expected.
    QCOMPARE(pdfRowText(pages[0], pt(70), pt(120)), line);

    TestProgram tp;
    tp.unlock();
    const QString path = fixturePath(file);
    // This queues the path the open-file dialog answers with when Megnyit is triggered.
    tp.platform.openFileAnswers = { path };
    tp.program->mainWindow->findChild<QAction*>(QStringLiteral("Megnyit"))->trigger();
    // The answer count comes from the expected line. For "hiányos: 58/128 válasz", section 1 by
    // blanks gives "58/128", and the part before '/' gives "58".
    const QStringList box = fault.isEmpty() ? QStringList()
                                            : QStringList { QStringLiteral("ORMIX: %1 nem szabályos archív fájl: %2. Az "
                                                                           "eredmény %3/128 válaszon alapul.")
                                                                .arg(nativePath(path), fault, line.section(u' ', 1).section(u'/', 0, 0)) };
    // Opening a file shows at most one message, and none when the file is well-formed.
    QCOMPARE(tp.platform.messages, box);
    const auto* shown = control<QLabel>(*tp.program->results, "HianyosSajat");
    QCOMPARE(shown->text(), line);
    // The label is shown only when it has a line to show.
    QCOMPARE(shown->isVisibleTo(tp.program->results.get()), !line.isEmpty());

    const QString printed = dir.filePath(QStringLiteral("menu.pdf"));
    tp.platform.pdfPath = printed;
    tp.platform.printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                    QMarginsF(10, 10, 10, 10), QPageLayout::Point));
    tp.platform.printDialogAnswer = true;
    control<QAction>(*tp.program->results, "SajatNyomtatas")->trigger();
    const QList<PdfPage> menu = pdfPages(printed);
    QCOMPARE(menu.size(), 1);
    // Printing from the results window puts the same line at the same place as ormix-report does.
    QCOMPARE(pdfRowText(menu[0], pt(70), pt(120)), line);
    // Printed to a file: one message names it.
    QCOMPARE(tp.platform.messages.size(), box.size() + 1);
    QCOMPARE(tp.platform.messages.last(), QStringLiteral("A jelentés a következő fájlba került: ") + nativePath(printed));
}

void TestOrmixReport::onePagePerFileOfAFolder()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("jelentes.pdf"));
    // The folder's archive files in alphabetical order with case ignored;
    // jegyzet.txt is not one of them.
    const Run run = runReport({ QStringLiteral("-o"), pdf, QStringLiteral("report") });
    QCOMPARE(run.exitCode, 0);
    // Nothing goes to standard output when the report is written to a file.
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(pdfPageCount(pdf), 2);
    const QList<PdfPage> pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 2);

    struct Expected {
        QString file, topic, sex, examDate;
    };
    // With case ignored, "abc.or1" and "abc.orx" differ first at '1' against 'x', so the .or1 file
    // is page one.
    const Expected expected[] = {
        { "report/abc.or1", "munkahelyi konfliktus", "nő", "2023.09.18" },
        { "report/ABC.orx", "kontroll", "férfi", "2024.01.30" },
    };
    for (int i = 0; i < 2; ++i) {
        const PdfPage& page = pages[i];
        // Rows 50 to 110 are the heading. The same person appears in both files, so only sex,
        // topic and date differ.
        QCOMPARE(pdfRowText(page, pt(70), pt(50)), QStringLiteral("Vsz. neve  : Kiss Ábel"));
        QCOMPARE(pdfRowText(page, pt(70), pt(70)), QStringLiteral("         szül. ideje  : 1975.11.02"));
        QCOMPARE(pdfRowText(page, pt(70), pt(80)), QStringLiteral("                neme  : ") + expected[i].sex);
        QCOMPARE(pdfRowText(page, pt(70), pt(90)),
                 QStringLiteral("  A vizsgálat tárgya  : \"") + expected[i].topic + QLatin1Char('"'));
        QCOMPARE(pdfRowText(page, pt(70), pt(100)), QStringLiteral("A vizsgálat vezetője  : Dr. Őri Gizella"));
        QCOMPARE(pdfRowText(page, pt(70), pt(110)), QStringLiteral("A vizsgálat időpontja : ") + expected[i].examDate);
        QCOMPARE(pdfRowText(page, pt(200), pt(550)), QStringLiteral("D = AP - HI + 0.7 * ( NO + BC - FG - JK )"));
        // The expected value is empty, so this row must hold no text on either page.
        QCOMPARE(pdfRowText(page, pt(150), pt(660)), QString());
        // Word for word and place for place the page the menu prints.
        QCOMPARE(wordsAt(page), wordsAt(menuPage(fixturePath(expected[i].file))));
    }
}

// The page drawn at 300 dpi as a reader sees it: the Own point is a disc
// 28 device units of 1/300 inch (2.4 mm) across.
void TestOrmixReport::ownPointIsADisc()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("jelentes.pdf"));
    const QString file = QStringLiteral("report/ABC.orx");
    QCOMPARE(runReport({ QStringLiteral("-o"), pdf, file }).exitCode, 0);
    constexpr int Dpi = 300;
    const QImage page = pdfPageImage(pdf, 1, Dpi);
    QVERIFY(!page.isNull());

    ExamRecord record;
    FillItemBank(record);
    const ReportData data = archiveReportData(record, readArchiveFile(fixturePath(file)), initialReportFont());
    // The scale 4 matches the 4 device units per unit that pt() uses.
    const QPoint device = reportPoint(data.own.love, data.own.dominance, 4);
    // Device units are turned into points past the 10-point margin, then into a pixel of the
    // 300-dpi image.
    const QPoint centre = pdfPixel(QPointF(10, 10) + QPointF(device) * 72.0 / ReportResolution, Dpi);
    const QSize disc = inkRunThrough(page, centre);
    // At 300 dpi one device unit is one pixel, so the disc should measure 28 by 28 pixels, within
    // 2 pixels for edge shading.
    QVERIFY2(std::abs(disc.width() - 28) <= 2 && std::abs(disc.height() - 28) <= 2,
             qPrintable(QStringLiteral("%1 x %2").arg(disc.width()).arg(disc.height())));
}

void TestOrmixReport::badFileIsNamedAndSkipped()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("jelentes.pdf"));
    const Run run = runReport({ QStringLiteral("-o"), pdf, QStringLiteral("report/nincs.orx"),
                                QStringLiteral("report/ABC.orx") });
    // Status 1 means some file could not be read, while the readable ones still make pages; here
    // that is the single page for ABC.orx.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("ormix-report: report/nincs.orx: File not found"), run.err);
    QCOMPARE(pdfPageCount(pdf), 1);

    // Nothing readable: nothing written, an earlier file stays.
    writeTestFile(pdf, "earlier");
    const Run none = runReport({ QStringLiteral("-o"), pdf, QStringLiteral("report/nincs.orx") });
    QCOMPARE(none.exitCode, 1);
    // With no readable file, nothing is written, so the existing output keeps its bytes.
    QCOMPARE(readTestFile(pdf), QByteArray("earlier"));
}

void TestOrmixReport::unwritableOutputLeavesNoPdf()
{
    QTemporaryDir dir;
    // A folder that does not exist.
    const QString lost = dir.filePath(QStringLiteral("nincs/jelentes.pdf"));
    const Run run = runReport({ QStringLiteral("-o"), lost, QStringLiteral("report") });
    // Status 2 is reserved for failing to write the output. No partial PDF may remain in its
    // place.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("Cannot create file"), run.err);
    QVERIFY(!QFile::exists(lost));

    // A disk that fills up while the PDF is written: the earlier file stays
    // whole and no temporary file is left behind.
    const QString pdf = dir.filePath(QStringLiteral("jelentes.pdf"));
    writeTestFile(pdf, "earlier");
    Run full;
    {
        // The block ends the limit object's life right after this one run.
        FileSizeLimit limit(4000);
        full = runReport({ QStringLiteral("-o"), pdf, QStringLiteral("report") });
    }
    QCOMPARE(full.exitCode, 2);
    QCOMPARE(readTestFile(pdf), QByteArray("earlier"));
    // The folder holds only the earlier file, so no temporary file was left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("jelentes.pdf") });
}

void TestOrmixReport::help()
{
    const Run run = runReport({ QStringLiteral("--help") });
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("Usage: ormix-report -o OUT.pdf PATH..."));
    // Without -o, the usage text goes to standard error with status 2.
    const Run missing = runReport({ QStringLiteral("report") });
    QCOMPARE(missing.exitCode, 2);
    QVERIFY(missing.err.startsWith("Usage: ormix-report"));
}

void TestOrmixReport::sexLineReadAsTheProgramReadsIt_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("sex");
    // Only a leading '0' reads as "nő". Anything else, including "2", "10" or an empty line, reads
    // as "férfi", and "01" is "nő" because its first character decides.
    QTest::newRow("1") << QByteArray("1") << "férfi";
    QTest::newRow("0") << QByteArray("0") << "nő";
    QTest::newRow("2, neither") << QByteArray("2") << "férfi";
    QTest::newRow("1 and a blank") << QByteArray("1 ") << "férfi";
    QTest::newRow("10") << QByteArray("10") << "férfi";
    QTest::newRow("empty") << QByteArray() << "férfi";
    QTest::newRow("0 first") << QByteArray("01") << "nő";
}

void TestOrmixReport::sexLineReadAsTheProgramReadsIt()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, sex);
    QTemporaryDir dir;
    QList<QByteArray> lines = readTestFile(fixturePath(QStringLiteral("report/ABC.orx"))).split('\n');
    // Index 6 is the seventh line, the sex line. Splitting on '\n' leaves each line's '\r', so the
    // replacement gets its own '\r' and joining restores CRLF line ends.
    lines[6] = line + '\r';
    const QString file = dir.filePath(QStringLiteral("neme.orx"));
    writeTestFile(file, lines.join('\n'));
    const QString pdf = dir.filePath(QStringLiteral("jelentes.pdf"));
    const Run run = runReport({ QStringLiteral("-o"), pdf, file });
    QCOMPARE(run.exitCode, 0);
    const QList<PdfPage> pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    const QString expected = QStringLiteral("                neme  : ") + sex;
    QCOMPARE(pdfRowText(pages.first(), pt(70), pt(80)), expected);
    // The program, opening the same file, prints the same.
    QCOMPARE(pdfRowText(menuPage(file), pt(70), pt(80)), expected);
}

ORMIX_TEST_MAIN(TestOrmixReport)
#include "test_ormix_report.moc"
