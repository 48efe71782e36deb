#pragma once
// The order in which the program lists names: alphabetical with case
// ignored, names that differ only in case by their code units, so that the
// order is total and the same on every system.
#include <QString>

inline bool listingOrderLess(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}
