#pragma once
// The window fonts of the classic desktop, by their metric-compatible
// stand-ins on Linux: "System" is a plain sans, Arial is Liberation Sans,
// Courier New is Liberation Mono. Sizes are pixel heights.
#include <QFont>

QFont systemFont(int pixelHeight = 13);
QFont arialFont(int pixelHeight);
QFont courierNewFont(int pixelHeight);

// The printed report's font the program starts with: "Courier New" 10,
// or the installed font that stands in for it.
QFont initialReportFont();
