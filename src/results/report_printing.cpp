#include "results/report_printing.h"

#include "app/platform.h"
#include "app/program.h"
#include "common/reported.h"
#include "common/text_file.h"
#include "results/comparison_marker.h"
#include "results/printed_report.h"
#include "results/results_window.h"
#include "scoring/scoring.h"
#include "subject/personal_data_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QPrinter>

namespace {

ReportMarker reportMarker(const ComparisonMarker& marker)
{
    return { marker.pinned(), marker.markerDominance, marker.markerLove, marker.markerLabel };
}

QString labelText(const ResultsWindow& window, const char* name)
{
    const QLabel* label = window.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
}

} // namespace

ReportData currentReportData(const Program& program, const ResultsWindow& window)
{
    ReportData data;
    if (program.personalData)
        data.personal = program.personalData->fields();
    data.scoreSource = program.record.scoreSource;
    data.own = program.record.scoresOf(ExamSlot::Own);
    data.dominanceLabel = labelText(window, "Label1");
    data.loveLabel = labelText(window, "Label2");
    data.markers = { reportMarker(window.marker1()), reportMarker(window.marker2()) };
    data.font = program.printerFont();
    data.fontColour = program.printerFontColour;
    return data;
}

void printReport(QPrinter& printer, const ReportData& data)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (!printer.outputFileName().isEmpty())
            throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(printer.outputFileName())));
        throw RuntimeError(QStringLiteral("Cannot print on %1").arg(printer.printerName()));
    }
    paintReport(painter, printer.width(), data);
    if (!painter.end())
        throw RuntimeError(QStringLiteral("Printing failed"));
}

void printOwnResults(Program& program, ResultsWindow& window)
{
    QPrinter& printer = program.platform.printer();
    if (!program.platform.printDialog(&window, printer))
        return;
    // Set after the dialog, which may have chosen another printer.
    printer.setResolution(ReportResolution);
    if (reportScale(printer.width()) == 0) {
        program.platform.showMessage(&window, programTitle(), pageTooNarrowMessage());
        return;
    }
    if (program.record.scoreSource == ScoreSourceAuto) {
        scoreSlot(program.record, ExamSlot::Own);
        scoreSlot(program.record, ExamSlot::Guest);
        window.showSlotScores(ExamSlot::Own);
        window.showSlotScores(ExamSlot::Guest);
    }
    printReport(printer, currentReportData(program, window));
}

void chooseReportFont(Program& program, ResultsWindow& window)
{
    QFont font = program.printerFont();
    QColor colour = program.printerFontColour;
    if (!program.platform.fontDialog(&window, font, colour))
        return;
    program.setPrinterFont(font);
    program.printerFontColour = colour;
}
