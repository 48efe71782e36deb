#include "pages/written_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

char* writeDecimal(char* p, std::optional<double> value, int decimals)
{
    // Room for the whole part of a number below 2^52.
    constexpr qsizetype WholeRoom = 24;
    if (!value)
        return p;
    const double scale = decimals == 1 ? 10.0 : 1000.0;
    const double units = std::round(*value * scale);
    // Below 2^52 units the double nearest units/scale prints back as exactly
    // these digits: write them from the integer.
    if (std::abs(units) < 0x1p52) {
        const long long n = static_cast<long long>(units);
        const unsigned long long whole = static_cast<unsigned long long>(n < 0 ? -n : n);
        if (n < 0)
            *p++ = '-';
        p = std::to_chars(p, p + WholeRoom, whole / unsigned(scale)).ptr;
        *p++ = '.';
        unsigned long long fraction = whole % unsigned(scale);
        for (int i = decimals - 1; i >= 0; --i) {
            p[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        return p + decimals;
    }
    return std::to_chars(p, p + DecimalRoom, units / scale, std::chars_format::fixed, decimals).ptr;
}

void appendDecimal(QByteArray& out, std::optional<double> value, int decimals)
{
    const qsizetype at = out.size();
    out.resize(at + DecimalRoom);
    out.truncate(writeDecimal(out.data() + at, value, decimals) - out.constData());
}

std::optional<double> writtenAngle(std::optional<double> degrees, bool difference)
{
    if (!degrees)
        return degrees;
    const double tenths = std::round(*degrees * 10);
    if (!difference && tenths >= 3600)
        return 0.0;
    if (difference && tenths <= -1800)
        return 180.0;
    return degrees;
}

Interval writtenAngleInterval(const Interval& interval, bool difference)
{
    // The lower end as it will read, moved by a full turn with it.
    double low = interval.low;
    const double tenths = std::round(low * 10);
    if (!difference && tenths >= 3600)
        low -= 360;
    if (difference && tenths <= -1800)
        low += 360;
    double high = interval.high;
    if (high < low)
        high += 360;
    return { std::max(low, difference ? low : 0.0), high };
}
