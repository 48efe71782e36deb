/*
 * Registers and reads the report tool's print-figure options and writes the figure's value table.
 * addFigureOptions must have added the options before readFigureOptions looks their values up.
 * Reading refuses any figure option outside figure mode. Otherwise it starts from a default
 * FigureOptions, overrides only what was given and stops at the first usage error.
 * figureValueTable reuses the group table's header and rows, with each group renamed as the figure
 * shows it.
 */
#include "cli/figure_options.h"

#include "cli/group_table.h"
#include "pages/figure_words.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QString Lang = QStringLiteral("lang");
const QString Size = QStringLiteral("size");
const QString FontSize = QStringLiteral("font-size");
const QString Title = QStringLiteral("title");
const QString Values = QStringLiteral("values");

// A number written with digits and at most one decimal point.
std::optional<double> plainNumber(const QString& text)
{
    // Anchored at both ends, so signs, exponents, spaces, a bare leading or trailing point (".5",
    // "5.") and a decimal comma are all refused, while "85" and "8.5" pass.
    static const QRegularExpression plain(QStringLiteral(R"(^\d+(\.\d+)?$)"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

} // namespace

void addFigureOptions(ToolCommandLine& commandLine)
{
    commandLine.addOption(QCommandLineOption(Lang, QString(), QStringLiteral("LANG")));
    commandLine.addOption(QCommandLineOption(Size, QString(), QStringLiteral("WIDTHxHEIGHT")));
    commandLine.addOption(QCommandLineOption(FontSize, QString(), QStringLiteral("PT")));
    commandLine.addOption(QCommandLineOption(Title));
    commandLine.addOption(QCommandLineOption(Values, QString(), QStringLiteral("FILE.csv")));
}

std::optional<int> readFigureOptions(const ToolCommandLine& commandLine, bool figureMode, FigureOptions& options)
{
    // Renders an option as it was typed, for the error messages, e.g. "--size 300x10".
    const auto given = [&](const QString& option) {
        return QStringLiteral("--%1 %2").arg(option, QString::fromLatin1(commandLine.value(option)));
    };
    // Outside figure mode, the first figure option found set, in the listed order, is the usage
    // error; `options` is left untouched.
    if (!figureMode) {
        for (const QString& option : { Lang, Size, FontSize, Title, Values }) {
            if (commandLine.isSet(option))
                return commandLine.usageError(QStringLiteral("--%1 goes with --groups or --curve").arg(option));
        }
        return std::nullopt;
    }
    options = FigureOptions();
    if (commandLine.isSet(Lang)) {
        const QByteArray lang = commandLine.value(Lang);
        // Only en changes the language; hu keeps whatever language a fresh FigureOptions starts
        // with, and any other value is refused.
        if (lang == "en")
            options.style.language = FigureLanguage::English;
        else if (lang != "hu")
            return commandLine.usageError(given(Lang) + QStringLiteral(": the language is en or hu"));
    }
    if (commandLine.isSet(Size)) {
        // Splits on x or X: "85x70" gives width 85 and height 70, while "85x70x5" gives three
        // parts and both sides count as missing.
        const QStringList sides = QString::fromLatin1(commandLine.value(Size)).split(QRegularExpression(QStringLiteral("[xX]")));
        const std::optional<double> width = sides.size() == 2 ? plainNumber(sides[0]) : std::nullopt;
        const std::optional<double> height = sides.size() == 2 ? plainNumber(sides[1]) : std::nullopt;
        const auto inRange = [](std::optional<double> side) {
            return side && *side >= SmallestFigureSide && *side <= LargestFigureSide;
        };
        if (!inRange(width) || !inRange(height))
            return commandLine.usageError(given(Size) + QStringLiteral(": width and height in millimetres, each from %1 to %2, as 85x70")
                                              .arg(SmallestFigureSide)
                                              .arg(LargestFigureSide));
        // inRange has already confirmed that both values exist and lie within the limits.
        options.style.size = QSizeF(*width, *height);
    }
    if (commandLine.isSet(FontSize)) {
        const std::optional<double> points = plainNumber(QString::fromLatin1(commandLine.value(FontSize)));
        if (!points || *points < SmallestFigureType || *points > LargestFigureType)
            return commandLine.usageError(given(FontSize) + QStringLiteral(": points from %1 to %2, as 8 or 8.5")
                                              .arg(SmallestFigureType)
                                              .arg(LargestFigureType));
        options.style.fontSize = *points;
    }
    if (commandLine.isSet(Title))
        options.style.title = true;
    if (commandLine.isSet(Values)) {
        options.valuesPath = commandLine.value(Values);
        // A values file takes the values out of the legend and into the separate table.
        options.style.legendValues = false;
    }
    return std::nullopt;
}

QByteArray figureValueTable(const GroupAnalysis& analysis, const std::optional<SummaryRow>& contrast, FigureLanguage language)
{
    QByteArray table = groupTableHeader();
    // Each row is copied so its name can be replaced without changing the analysis.
    for (SummaryRow row : analysis.groups) {
        row.name = shownGroupName(row.name, language);
        appendGroupRow(table, row, analysis.settings);
    }
    if (contrast)
        appendGroupRow(table, *contrast, analysis.settings);
    return table;
}
