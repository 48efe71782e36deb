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

// The value in units of its last decimal (1 or 3 decimals), rounded from
// its decimal expansion to six more places with halves away from zero, so
// that an exact half rounds up even where its double lies just below it
// (1194/160 = 7.4625 is 7.463, -7.4625 is -7.463); none past 2^52 units.
std::optional<long long> decimalUnits(double value, int decimals);

// A number with a fixed count of decimals (1 or 3) and a dot, rounded as
// decimalUnits rounds, written at `p`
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

// A displacement and its interval as written together: the interval as
// above, the estimate on the turn that lies inside it, where one does, so
// that an estimate inside its interval reads inside it (6.4 with 359.3 to 14.0 is 366.4
// [359.3, 374.0]; a contrast's -171.1 with 162.0 to -143.4 is 188.9
// [162.0, 216.6]).
struct WrittenAngle {
    std::optional<double> estimate;
    std::optional<Interval> interval;
};
WrittenAngle writtenAngleWithInterval(std::optional<double> degrees, const std::optional<Interval>& interval,
                                      bool difference);
