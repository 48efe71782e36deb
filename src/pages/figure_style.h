#pragma once
// How a figure is set for print: its language, its size (the report's A4
// page, or a figure of a given size cut to its content, as a journal takes
// it), its type size, whether it has a title and whether the legend holds
// the groups' values (else they go to a table of their own).
#include <QSizeF>
#include <optional>

enum class FigureLanguage { Hungarian, English };

struct FigureStyle {
    FigureLanguage language = FigureLanguage::Hungarian;
    std::optional<QSizeF> size;     // millimetres; none: the report's A4 page
    std::optional<bool> title;      // none: on the A4 page, not on a sized figure
    std::optional<double> fontSize; // points, the legend's type; none: as the layout has it
    bool legendValues = true;

    bool hasTitle() const { return title.value_or(!size.has_value()); }
    // Whether the figure is the report's A4 page as it always was.
    bool classic() const { return !size && !fontSize; }
};

// The smallest and largest --font-size, in points.
constexpr double SmallestFigureType = 5;
constexpr double LargestFigureType = 24;
// The smallest and largest side of a sized figure, in millimetres.
constexpr double SmallestFigureSide = 30;
constexpr double LargestFigureSide = 1000;
