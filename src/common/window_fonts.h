#pragma once
// The window fonts of the classic desktop, by their metric-compatible
// stand-ins on Linux: "System" is a plain sans, Arial is Liberation Sans,
// Courier New is Liberation Mono. Sizes are pixel heights.
#include <QFont>

QFont systemFont(int pixelHeight = 13);
QFont arialFont(int pixelHeight);
QFont courierNewFont(int pixelHeight);
