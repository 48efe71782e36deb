// The report printed as a clinic prints it: the results window's print
// command sends the job to a real CUPS queue (a server of the test's own,
// with a queue on the PDF printer's driver whose device is a file). What the
// queue received and what it handed to its device are read back.
#include "pages/printed_report.h"
#include "results/results_window.h"
#include "subject/personal_data_dialog.h"
#include "drive_widgets.h"
#include "pdf_text.h"
#include "private_cups.h"
#include "test_program.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <cmath>

namespace {

const QString Queue = QStringLiteral("ormix-pdf");

// The size of the Own point's disc on paper in units of 1/300 inch.
constexpr int DiscSize = 28;
constexpr int Dpi = 300;

QString labelText(const TestProgram& tp, const char* name)
{
    return control<QLabel>(*tp.program->results, name)->text();
}

QString dimensions(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// A4 drawn at 300 dpi: 2480 x 3508 pixels, give or take the rounding.
bool isA4(QSize pixels)
{
    return std::abs(pixels.width() - 2480) <= 1 && std::abs(pixels.height() - 3508) <= 1;
}

bool isDisc(QSize ink)
{
    return std::abs(ink.width() - DiscSize) <= 2 && std::abs(ink.height() - DiscSize) <= 2;
}

} // namespace

class TestPrinterQueue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportThroughTheQueue();

private:
    PrivateCups m_cups;
};

void TestPrinterQueue::initTestCase()
{
    const QString notRunning = m_cups.start();
    if (!notRunning.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no CUPS server of our own: ") + notRunning));
    const QString notAdded = m_cups.addPdfPrinterQueue(Queue);
    QVERIFY2(notAdded.isEmpty(), qPrintable(notAdded));
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(Queue),
             qPrintable(QStringLiteral("Qt does not see the queue; its printers: ")
                        + QPrinterInfo::availablePrinterNames().join(QStringLiteral(", "))));
}

void TestPrinterQueue::reportThroughTheQueue()
{
    TestProgram tp;
    tp.platform.printerQueue = Queue;
    tp.platform.printDialogAnswer = true;
    Program& p = *tp.program;
    PersonalData fields;
    fields.name = QStringLiteral("Szabó Ödön");
    fields.sex = Sex::Male;
    p.personalData->setFields(fields);
    recordOf(p).scoreSource = ScoreSourceManual;
    SlotScores& own = recordOf(p).scoresOf(ExamSlot::Own);
    own.octantScores = { 10, 2, 12, 6, 8, 6, 8, 10 };
    own.dominance = 61;
    own.love = 44;
    SlotScores& guest = recordOf(p).scoresOf(ExamSlot::Guest);
    guest.dominance = 20;
    guest.love = 80;
    control<QLineEdit>(*p.results, "Edit2")->setText(QStringLiteral("Vendég Vera"));
    control<QLineEdit>(*p.results, "Edit6")->setText(QStringLiteral("kontroll"));
    control<QPushButton>(*p.results, "BitBtn3")->click();

    QElapsedTimer clock;
    clock.start();
    control<QAction>(*p.results, "SajatNyomtatas")->trigger();
    QCOMPARE(tp.platform.errors, QStringList());
    // Sent to the queue, not to a file: no word about where a file went.
    QCOMPARE(tp.platform.messages, QStringList());
    const QPrinter& printer = tp.platform.printer();
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    QCOMPARE(printer.printerName(), Queue);

    const QStringList jobs = m_cups.waitForFinishedJobs(Queue, 60000);
    qInfo("sent and printed in %lld ms", static_cast<long long>(clock.elapsed()));
    QVERIFY2(jobs.size() == 1, qPrintable(jobs.join(QLatin1Char(' ')) + QLatin1Char('\n') + m_cups.logProblems()));
    // The queue counted one page, under the report's heading, not the
    // subject's name.
    const QString pageLog = m_cups.pageLogLine(jobs.first());
    QVERIFY2(pageLog.endsWith(QStringLiteral(" total 1 [Ormix eredmények]")),
             qPrintable(pageLog + QLatin1Char('\n') + m_cups.logProblems()));

    // Where the report's units land on paper: inside the printer's margins,
    // 4 device units of 1/300 inch to the unit, as on every A4 page.
    const QPointF origin = printer.pageLayout().paintRect(QPageLayout::Point).topLeft();
    constexpr double PointsPerDeviceUnit = 72.0 / ReportResolution;
    auto points = [&](int x, int y) { return origin + QPointF(x, y) * 4 * PointsPerDeviceUnit; };
    const QPoint ownPoint = pdfPixel(origin + QPointF(reportPoint(44, 61, 4)) * PointsPerDeviceUnit, Dpi);

    // What the queue received: one A4 page with the report's words and the
    // Own point's disc at its size.
    const QString received = m_cups.receivedDocument(jobs.first());
    QCOMPARE(pdfPageCount(received), 1);
    const QList<PdfPage> pages = pdfPages(received);
    QCOMPARE(pages.size(), 1);
    const PdfPage& page = pages.first();
    auto row = [&](int x, int y) { return pdfRowText(page, points(x, y).x(), points(x, y).y()); };
    QCOMPARE(row(70, 50), QStringLiteral("Vsz. neve  : Szabó Ödön"));
    QCOMPARE(row(70, 80), QStringLiteral("                neme  : férfi"));
    QCOMPARE(row(150, 510), labelText(tp, "Label1") + QStringLiteral("  ") + labelText(tp, "Label2"));
    QCOMPARE(row(150, 660), QStringLiteral("Vendég Vera/kontroll (D=20 L=80)"));
    const QImage receivedPage = pdfPageImage(received, 1, Dpi);
    QVERIFY2(isA4(receivedPage.size()), qPrintable(dimensions(receivedPage.size())));
    const QSize receivedDisc = inkRunThrough(receivedPage, ownPoint);
    QVERIFY2(isDisc(receivedDisc), qPrintable(dimensions(receivedDisc)));

    // What the driver handed to the device: one A4 page of PostScript with
    // the disc at the same place and size, nothing scaled or shifted.
    QFile device(m_cups.deviceFile(Queue));
    QVERIFY(device.open(QIODevice::ReadOnly));
    const QByteArray postScript = device.readAll();
    QVERIFY(postScript.startsWith("%!PS"));
    QVERIFY(postScript.contains("\n%%Pages: 1\n"));
    QVERIFY(postScript.contains("\n%%BoundingBox: 0 0 595 842\n"));
    const QImage printedPage = postScriptPageImage(m_cups.deviceFile(Queue), 1, Dpi);
    QVERIFY2(isA4(printedPage.size()), qPrintable(dimensions(printedPage.size())));
    const QSize printedDisc = inkRunThrough(printedPage, ownPoint);
    QVERIFY2(isDisc(printedDisc), qPrintable(dimensions(printedDisc)));
}

ORMIX_TEST_MAIN(TestPrinterQueue)
#include "test_printer_queue.moc"
