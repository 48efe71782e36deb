#pragma once
// Numbers as the tools write them, the same in the tables and in the group
// plot's legend: a fixed count of decimals with a dot, and a displacement
// with one decimal that never reads as a full turn.
#include "scoring/group_summary.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>

// The most writeDecimal writes: any double in fixed notation with up to 3
// decimals fits.
constexpr qsizetype DecimalRoom = 320;

// A number with a fixed count of decimals (1 or 3) and a dot, written at `p`
// (with DecimalRoom bytes there); returns its end. Nothing when there is
// none. Never "-0.000": a value that rounds to zero is zero.
char* writeDecimal(char* p, std::optional<double> value, int decimals);
// The same number added to the end of `out`.
void appendDecimal(QByteArray& out, std::optional<double> value, int decimals);

// A displacement as written with one decimal, in the table and the plot's
// legend: a group's that rounds to a full turn is 0.0, a contrast's that
// rounds to -180.0 is 180.0 (`difference`).
std::optional<double> writtenAngle(std::optional<double> degrees, bool difference);
// A displacement's interval as written: from its lower end forward around
// the circle (the way the angles grow) to its upper end, the upper end
// raised by 360 where the interval crosses the seam (0° for a group, 180°
// for a contrast), so that upper minus lower is always its width:
// 350.2 to 12.5 is written 350.2, 372.5; a contrast's 175.0 to -175.6 is
// 175.0, 184.4.
Interval writtenAngleInterval(const Interval& interval, bool difference);
