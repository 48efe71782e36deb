// The results window's "&Nyomtatás" menu: printing the report through the
// print dialog, and choosing the report's font.
#include "results/printed_report.h"
#include "results/report_printing.h"
#include "results/results_window.h"
#include "subject/personal_data_dialog.h"
#include "drive_widgets.h"
#include "pdf_text.h"
#include "test_program.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

QString labelText(const TestProgram& tp, const char* name)
{
    return control<QLabel>(*tp.program->results, name)->text();
}

void trigger(const TestProgram& tp, const char* name)
{
    control<QAction>(*tp.program->results, name)->trigger();
}

// Points of a unit on the scripted printer's A4 page: 10 point margins, 16
// device units of 1/1200 inch to the unit.
double pt(int units)
{
    return 10 + units * 16 * 72.0 / 1200;
}

void useA4(QPrinter& printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Point));
}

} // namespace

class TestReportPrinting : public QObject {
    Q_OBJECT
private slots:
    void printCommand_data();
    void printCommand();
    void tooNarrowPage();
    void fontCommand_data();
    void fontCommand();
};

void TestReportPrinting::printCommand_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("ownLabels"); // Label1, two blanks, Label2 after the command
    QTest::addColumn<QString>("guestDominance");
    QTest::newRow("auto: both slots scored first")
        << QString(ScoreSourceAuto) << true << QStringLiteral("D - I.= 63  L - I.= 48") << QStringLiteral("D - II.= 53");
    QTest::newRow("kez: the labels as they are")
        << QString(ScoreSourceManual) << true << QStringLiteral("D - I.=  L - I.=") << QStringLiteral("D - II.=");
    QTest::newRow("cancelled") << QString(ScoreSourceAuto) << false << QStringLiteral("D - I.=  L - I.=")
                               << QStringLiteral("D - II.=");
}

void TestReportPrinting::printCommand()
{
    QFETCH(QString, source);
    QFETCH(bool, confirm);
    QFETCH(QString, ownLabels);
    QFETCH(QString, guestDominance);

    TestProgram tp;
    const QString pdf = tp.dir.filePath(QStringLiteral("report.pdf"));
    tp.platform.pdfPath = pdf;
    useA4(tp.platform.printer());
    tp.platform.printDialogAnswer = confirm;
    Program& p = *tp.program;

    PersonalData fields;
    fields.name = QStringLiteral("Szabó Ödön");
    fields.topic = QStringLiteral("felvétel");
    fields.sex = Sex::Male;
    p.personalData->setFields(fields);
    // The counts say A = 8; nothing has scored them yet.
    p.record.scoreSource = source;
    p.record.scoresOf(ExamSlot::Own).segmentCounts[0] = 8;
    // Marker 1 pinned onto the Guest examination's place.
    control<QLineEdit>(*p.results, "Edit2")->setText(QStringLiteral("Vendég Vera"));
    control<QLineEdit>(*p.results, "Edit6")->setText(QStringLiteral("kontroll"));
    control<QPushButton>(*p.results, "BitBtn3")->click();

    trigger(tp, "SajatNyomtatas");
    QCOMPARE(tp.platform.printDialogCalls, 1);
    QCOMPARE(tp.platform.errors, QStringList());
    QCOMPARE(labelText(tp, "Label1") + QStringLiteral("  ") + labelText(tp, "Label2"), ownLabels);
    QCOMPARE(labelText(tp, "Label3"), guestDominance);
    QCOMPARE(QFile::exists(pdf), confirm);
    if (!confirm)
        return;

    const QList<PdfPage> pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    const PdfPage& page = pages.first();
    QCOMPARE(pdfRowText(page, pt(70), pt(50)), QStringLiteral("Vsz. neve  : Szabó Ödön"));
    QCOMPARE(pdfRowText(page, pt(70), pt(80)), QStringLiteral("                neme  : férfi"));
    QCOMPARE(pdfRowText(page, pt(150), pt(510)), ownLabels);
    QCOMPARE(pdfRowText(page, pt(150), pt(660)), QStringLiteral("Vendég Vera/kontroll (D=0 L=0)"));
    QCOMPARE(pdfRowText(page, pt(150), pt(695)), QString());
}

void TestReportPrinting::tooNarrowPage()
{
    TestProgram tp;
    const QString pdf = tp.dir.filePath(QStringLiteral("report.pdf"));
    tp.platform.pdfPath = pdf;
    // 6 mm at 1200 dpi: 283 device units, a scale factor of 0.
    tp.platform.printer().setPageLayout(
        QPageLayout(QPageSize(QSizeF(6, 200), QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    QVERIFY(tp.platform.printer().width() < 300);
    tp.platform.printDialogAnswer = true;
    tp.program->record.scoreSource = ScoreSourceAuto;
    tp.program->record.scoresOf(ExamSlot::Own).segmentCounts[0] = 8;

    trigger(tp, "SajatNyomtatas");
    QCOMPARE(tp.platform.messages, QStringList { QStringLiteral("A nyomtató lapja túl keskeny a jelentéshez.") });
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(labelText(tp, "Label1"), QStringLiteral("D - I.="));
}

void TestReportPrinting::fontCommand_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestReportPrinting::fontCommand()
{
    QFETCH(bool, confirm);
    TestProgram tp;
    Program& p = *tp.program;
    const QFont initial = p.printerFont();
    QCOMPARE(initial.pointSize(), 10);
    QVERIFY(initial.family() == QStringLiteral("Courier New") || initial.family() == QStringLiteral("Liberation Mono"));

    QFont chosen(QStringLiteral("DejaVu Sans"), 14);
    chosen.setBold(true);
    chosen.setUnderline(true);
    QFont preset;
    QColor presetColour;
    tp.platform.fontDialogScript = [&](QFont& font, QColor& colour) {
        preset = font;
        presetColour = colour;
        font = chosen;
        colour = QColor(0, 0, 128);
        return confirm;
    };
    trigger(tp, "Betutipus");
    QCOMPARE(tp.platform.fontDialogCalls, 1);
    QCOMPARE(preset, initial);
    QCOMPARE(presetColour, QColor(Qt::black));
    QCOMPARE(p.printerFont(), confirm ? chosen : initial);
    QCOMPARE(p.printerFontColour, confirm ? QColor(0, 0, 128) : QColor(Qt::black));

    // The report prints with whatever the command left, and the next
    // choice starts from it.
    const ReportData data = currentReportData(p, *p.results);
    QCOMPARE(data.font, p.printerFont());
    QCOMPARE(data.fontColour, p.printerFontColour);
    trigger(tp, "Betutipus");
    QCOMPARE(preset, p.printerFont());
}

ORMIX_TEST_MAIN(TestReportPrinting)
#include "test_report_printing.moc"
