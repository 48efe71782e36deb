#pragma once
// The results window's "&Nyomtatás" commands: the printed report of the Own
// examination on the printer chosen in the print dialog, and its font.
#include <QString>
#include <functional>

struct ComparisonMarker;
class ProgramState;
class QPrinter;
class QWidget;
struct ReportData;

// "Saját eredmények nyomtatása": the print dialog over `parent`, then the
// report of `reportData` as it is then. With scores from answers both slots
// are scored first (scoresChanged, which refreshes the results window's
// labels). A page too narrow for the report is refused with a message;
// cancelling the dialog changes nothing. A report printed to a file is
// followed by printedToFileMessage().
void printOwnResults(ProgramState& state, QWidget* parent, const std::function<ReportData()>& reportData);

// "A jelentés a következő fájlba került: PATH".
QString printedToFileMessage(const QString& path);

// "Betűtípus": the font dialog preset with the report's font; confirming
// makes the choice the report's font.
void chooseReportFont(ProgramState& state, QWidget* parent);

// What the report reads now: the personal data as the dialog shows it, the
// Own scores, the results window's markers, its Own index labels (their
// captions alone until they show scores) and the report's font.
ReportData currentReportData(const ProgramState& state, const ComparisonMarker& marker1,
                             const ComparisonMarker& marker2, bool ownIndicesShown);

// Paints the report as the one page of a print job on a printer set to the
// report's resolution; throws when the printer cannot be started.
void printReport(QPrinter& printer, const ReportData& data);
