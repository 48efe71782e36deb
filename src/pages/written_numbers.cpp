#include "pages/written_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Past this many units the value has no digits left below the last one.
constexpr double MostUnits = 0x1p52;

} // namespace

std::optional<long long> decimalUnits(double value, int decimals)
{
    const double scale = decimals == 1 ? 10.0 : 1000.0;
    if (!std::isfinite(value) || std::abs(value) * scale >= MostUnits)
        return std::nullopt;
    // The value's decimal expansion to six places past the last one written
    // (itself correctly rounded), then halves rounded away from zero: the
    // double nearest 7.4625 lies below it, but reads 7.462500000 here.
    char digits[64];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, std::abs(value), std::chars_format::fixed,
                                            decimals + 6);
    if (error != std::errc())
        return std::nullopt;
    long long units = 0;
    int after = -1; // digits seen after the dot
    for (const char* c = digits; c != end && after < decimals; ++c) {
        if (*c == '.') {
            after = 0;
            continue;
        }
        units = units * 10 + (*c - '0');
        if (after >= 0)
            ++after;
    }
    const char* next = std::find(digits, end, '.') + 1 + decimals;
    if (*next >= '5')
        ++units;
    return value < 0 ? -units : units;
}

char* writeDecimal(char* p, std::optional<double> value, int decimals)
{
    constexpr qsizetype WholeRoom = 24;
    if (!value)
        return p;
    const double scale = decimals == 1 ? 10.0 : 1000.0;
    if (const std::optional<long long> units = decimalUnits(*value, decimals)) {
        const long long n = *units;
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
    return std::to_chars(p, p + DecimalRoom, std::round(*value * scale) / scale, std::chars_format::fixed, decimals).ptr;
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
    const double tenths = double(decimalUnits(*degrees, 1).value_or(0));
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
    const double tenths = double(decimalUnits(low, 1).value_or(0));
    if (!difference && tenths >= 3600)
        low -= 360;
    if (difference && tenths <= -1800)
        low += 360;
    double high = interval.high;
    if (high < low)
        high += 360;
    return { std::max(low, difference ? low : 0.0), high };
}

WrittenAngle writtenAngleWithInterval(std::optional<double> degrees, const std::optional<Interval>& interval,
                                      bool difference)
{
    WrittenAngle written { writtenAngle(degrees, difference), std::nullopt };
    if (!interval)
        return written;
    written.interval = writtenAngleInterval(*interval, difference);
    if (written.estimate) {
        // The turn of the estimate that lies inside the interval, where one does.
        double& estimate = *written.estimate;
        const auto inside = [&](double degrees) {
            return written.interval->low <= degrees && degrees <= written.interval->high;
        };
        for (const double turn : { 360.0, -360.0 }) {
            if (!inside(estimate) && inside(estimate + turn))
                estimate += turn;
        }
    }
    return written;
}
