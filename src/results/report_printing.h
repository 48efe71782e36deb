#pragma once
// The results window's "&Nyomtatás" commands: the printed report of the Own
// examination on the printer chosen in the print dialog, and its font.
class Program;
class ResultsWindow;
class QPrinter;
struct ReportData;

// "Saját eredmények nyomtatása": the print dialog, then the report. With
// scores from answers both slots are scored first, which refreshes the
// results window's labels. A page too narrow for the report is refused with
// a message; cancelling the dialog changes nothing.
void printOwnResults(Program& program, ResultsWindow& window);

// "Betűtípus": the font dialog preset with the report's font; confirming
// makes the choice the report's font.
void chooseReportFont(Program& program, ResultsWindow& window);

// What the report reads now: the personal data dialog's fields, the Own
// scores, the results window's index labels and markers, the report's font.
ReportData currentReportData(const Program& program, const ResultsWindow& window);

// Paints the report as the one page of a print job on a printer set to the
// report's resolution; throws when the printer cannot be started.
void printReport(QPrinter& printer, const ReportData& data);
