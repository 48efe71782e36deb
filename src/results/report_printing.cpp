#include "results/report_printing.h"

#include "common/platform.h"
#include "common/reported.h"
#include "common/errors.h"
#include "results/comparison_marker.h"
#include "pages/printed_report.h"
#include "pages/score_labels.h"
#include "scoring/scoring.h"
#include "state/program_state.h"

#include <QPainter>
#include <QPrinter>

namespace {

ReportMarker reportMarker(const ComparisonMarker& marker)
{
    return { marker.pinned(), marker.markerDominance, marker.markerLove, marker.markerLabel };
}

// As the window's Own index labels show it: the caption alone until they
// show scores.
QString indexText(bool shown, IndexKind kind, int score)
{
    return shown ? indexLabelText(ExamSlot::Own, kind, score) : indexLabelCaption(ExamSlot::Own, kind);
}

} // namespace

ReportData currentReportData(const ProgramState& program, const ComparisonMarker& marker1,
                             const ComparisonMarker& marker2, bool ownIndicesShown)
{
    ReportData data;
    data.personal = program.dialogPersonal();
    data.scoreSource = program.record().scoreSource;
    data.own = program.record().scoresOf(ExamSlot::Own);
    data.dominanceLabel = indexText(ownIndicesShown, IndexKind::Dominance, data.own.dominance);
    data.loveLabel = indexText(ownIndicesShown, IndexKind::Love, data.own.love);
    data.markers = { reportMarker(marker1), reportMarker(marker2) };
    data.font = program.printerFont();
    data.fontColour = program.printerFontColour();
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

void printOwnResults(ProgramState& program, QWidget* parent, const std::function<ReportData()>& reportData)
{
    QPrinter& printer = program.platform().printer();
    // The name the print queue lists the job by (and the dialog's file
    // name): the report's heading, never the subject's name, which everyone
    // sharing the printer could read.
    printer.setDocName(QStringLiteral("Ormix eredmények"));
    if (!program.platform().printDialog(parent, printer))
        return;
    // Set after the dialog, which may have chosen another printer.
    printer.setResolution(ReportResolution);
    if (reportScale(printer.width()) == 0) {
        program.platform().showMessage(parent, programTitle(), pageTooNarrowMessage());
        return;
    }
    if (program.record().scoreSource == ScoreSourceAuto) {
        ExamRecord scored = program.record();
        scoreSlot(scored, ExamSlot::Own);
        scoreSlot(scored, ExamSlot::Guest);
        program.setScores(scored.scores);
    }
    printReport(printer, reportData());
    // Printed to a file (the dialog's choice when no printer is installed):
    // the examiner who expected paper learns where the page went.
    if (!printer.outputFileName().isEmpty())
        program.platform().showMessage(parent, programTitle(), printedToFileMessage(printer.outputFileName()));
}

QString printedToFileMessage(const QString& path)
{
    return QStringLiteral("A jelentés a következő fájlba került: ") + nativePath(path);
}

void chooseReportFont(ProgramState& program, QWidget* parent)
{
    QFont font = program.printerFont();
    QColor colour = program.printerFontColour();
    if (!program.platform().fontDialog(parent, font, colour))
        return;
    program.setPrinterFont(font);
    program.setPrinterFontColour(colour);
}
