#pragma once
// The options of ormix-report that set a figure for print: --lang en|hu,
// --size WIDTHxHEIGHT (millimetres), --font-size PT, --title and --values
// FILE.csv (the values out of the legend, into a table of their own).
#include "common/tool_command_line.h"
#include "pages/figure_style.h"
#include "scoring/group_summary.h"

#include <QByteArray>
#include <optional>

struct FigureOptions {
    FigureStyle style;
    std::optional<QByteArray> valuesPath; // --values FILE.csv
};

void addFigureOptions(ToolCommandLine& commandLine);

// The options given: the status to end with on a usage error (a value that
// is not one, any of them without `figureMode`), else nothing and the
// options in `options`.
std::optional<int> readFigureOptions(const ToolCommandLine& commandLine, bool figureMode, FigureOptions& options);

// The values table: the group table of ormix-score --groups, each group
// named as the figure names it.
QByteArray figureValueTable(const GroupAnalysis& analysis, const std::optional<SummaryRow>& contrast, FigureLanguage language);
