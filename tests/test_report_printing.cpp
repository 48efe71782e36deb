// The results window's "&Nyomtatás" menu: printing the report through the
// print dialog, and choosing the report's font.
#include "app/qt_platform.h"
#include "pages/printed_report.h"
#include "results/report_printing.h"
#include "results/results_window.h"
#include "subject/personal_data_dialog.h"
#include "drive_widgets.h"
#include "pdf_text.h"
#include "test_program.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

QString labelText(const TestProgram& tp, const char* name)
{
    return control<QLabel>(*tp.program->results, name)->text();
}

void trigger(const TestProgram& tp, const char* name)
{
    control<QAction>(*tp.program->results, name)->trigger();
}

// Points of a unit on the scripted printer's A4 page: 10 point margins, 4
// device units of 1/300 inch to the unit, whatever the printer's own
// resolution.
double pt(int units)
{
    return 10 + units * 4 * 72.0 / ReportResolution;
}

// The scripted printer prints to an A4 PDF with 10 point margins in the
// test's folder; the print dialog answers `confirm`. The PDF's path.
QString printToA4Pdf(TestProgram& tp, bool confirm)
{
    const QString pdf = tp.dir.filePath(QStringLiteral("report.pdf"));
    tp.platform.pdfPath = pdf;
    tp.platform.printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                    QMarginsF(10, 10, 10, 10), QPageLayout::Point));
    tp.platform.printDialogAnswer = confirm;
    return pdf;
}

} // namespace

class TestReportPrinting : public QObject {
    Q_OBJECT
private slots:
    void printCommand_data();
    void printCommand();
    void tooNarrowPage();
    void pointMarksOnThePage();
    void fontCommand_data();
    void fontCommand();
    void colourChoiceInTheFontDialog_data();
    void colourChoiceInTheFontDialog();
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
    const QString pdf = printToA4Pdf(tp, confirm);
    Program& p = *tp.program;

    PersonalData fields;
    fields.name = QStringLiteral("Szabó Ödön");
    fields.topic = QStringLiteral("felvétel");
    fields.sex = Sex::Male;
    p.personalData->setFields(fields);
    // The counts say A = 8; nothing has scored them yet.
    recordOf(p).scoreSource = source;
    recordOf(p).scoresOf(ExamSlot::Own).segmentCounts[0] = 8;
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
    // 20 mm: 945 device units at the printer's 1200 dpi would give a scale
    // factor of 2, but at the report's 300 dpi it is 236 units, a factor of 0.
    tp.platform.printer().setPageLayout(
        QPageLayout(QPageSize(QSizeF(20, 200), QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    QCOMPARE(tp.platform.printer().resolution(), 1200);
    QCOMPARE(reportScale(tp.platform.printer().width()), std::uint8_t(2));
    tp.platform.printDialogAnswer = true;
    recordOf(*tp.program).scoreSource = ScoreSourceAuto;
    recordOf(*tp.program).scoresOf(ExamSlot::Own).segmentCounts[0] = 8;

    trigger(tp, "SajatNyomtatas");
    QCOMPARE(tp.platform.messages, QStringList { QStringLiteral("A nyomtató lapja túl keskeny a jelentéshez.") });
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(labelText(tp, "Label1"), QStringLiteral("D - I.="));
}

// The Own point and the marker rings as a reader sees them, the page drawn
// at 300 dpi: whatever the printer's resolution, the disc is 28 device units
// of 1/300 inch (2.4 mm) across. The points lie clear of the wedges and
// lines, so that nothing else touches them.
void TestReportPrinting::pointMarksOnThePage()
{
    TestProgram tp;
    const QString pdf = printToA4Pdf(tp, true);
    Program& p = *tp.program;
    recordOf(p).scoreSource = ScoreSourceManual;
    SlotScores& own = recordOf(p).scoresOf(ExamSlot::Own);
    own.octantScores = { 10, 2, 12, 6, 8, 6, 8, 10 };
    own.dominance = 61;
    own.love = 44;
    // Each marker pinned onto the Guest examination's place of the moment.
    SlotScores& guest = recordOf(p).scoresOf(ExamSlot::Guest);
    guest.dominance = 20;
    guest.love = 80;
    control<QPushButton>(*p.results, "BitBtn3")->click();
    guest.dominance = 75;
    guest.love = 20;
    control<QPushButton>(*p.results, "BitBtn4")->click();
    trigger(tp, "SajatNyomtatas");
    QCOMPARE(tp.platform.errors, QStringList());

    constexpr int Dpi = 300;
    const QImage page = pdfPageImage(pdf, 1, Dpi);
    QVERIFY(!page.isNull());
    auto pixelOf = [](int love, int dominance) {
        const QPoint device = reportPoint(love, dominance, 4);
        return pdfPixel(QPointF(10, 10) + QPointF(device) * 72.0 / ReportResolution, Dpi);
    };
    const QSize disc = inkRunThrough(page, pixelOf(44, 61));
    QVERIFY2(std::abs(disc.width() - 28) <= 2 && std::abs(disc.height() - 28) <= 2,
             qPrintable(QStringLiteral("%1 x %2").arg(disc.width()).arg(disc.height())));
    QVERIFY(ringAt(page, pixelOf(80, 20), 14));
    QVERIFY(ringAt(page, pixelOf(20, 75), 14));
    // The Own point is filled, the rings are not.
    QVERIFY(!ringAt(page, pixelOf(44, 61), 14));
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
    const QFont initial = p.state().printerFont();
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
    QCOMPARE(p.state().printerFont(), confirm ? chosen : initial);
    QCOMPARE(p.state().printerFontColour(), confirm ? QColor(0, 0, 128) : QColor(Qt::black));

    // The report prints with whatever the command left, and the next
    // choice starts from it.
    const ReportData data = p.results->reportData();
    QCOMPARE(data.font, p.state().printerFont());
    QCOMPARE(data.fontColour, p.state().printerFontColour());
    trigger(tp, "Betutipus");
    QCOMPARE(preset, p.state().printerFont());
}

void TestReportPrinting::colourChoiceInTheFontDialog_data()
{
    QTest::addColumn<QColor>("preset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a colour of the list") << QColor(0, 0, 128) << 16 << QStringLiteral("Tengerészkék");
    QTest::newRow("black") << QColor(Qt::black) << 16 << QStringLiteral("Fekete");
    QTest::newRow("a colour of its own") << QColor(1, 2, 3) << 17 << QStringLiteral("Egyéni");
}

void TestReportPrinting::colourChoiceInTheFontDialog()
{
    // The real dialog's colour list sits among Qt's effects (the group of
    // its check boxes); this fails when Qt builds its font dialog otherwise
    // and the list would quietly be gone.
    QFETCH(QColor, preset);
    QFETCH(int, count);
    QFETCH(QString, shown);
    QFontDialog dialog;
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    const QComboBox* colours = addColourChoice(dialog, preset);
    QVERIFY(colours);
    const auto* effects = qobject_cast<const QGroupBox*>(colours->parentWidget());
    QVERIFY(effects);
    QVERIFY(effects->findChild<QCheckBox*>());
    QVERIFY(effects->layout()->indexOf(const_cast<QComboBox*>(colours)) >= 0);
    QCOMPARE(colours->count(), count);
    QCOMPARE(colours->currentText(), shown);
    QCOMPARE(colours->currentData().value<QColor>(), preset);
    QCOMPARE(colours->itemText(0), QStringLiteral("Fekete"));
    QCOMPARE(colours->itemText(15), QStringLiteral("Fehér"));
    const QList<QLabel*> labels = effects->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->text() == QStringLiteral("Szí&n:") && label->buddy() == colours;
    }));
}

ORMIX_TEST_MAIN(TestReportPrinting)
#include "test_report_printing.moc"
