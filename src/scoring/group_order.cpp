/*
 * Sorts group names with one shared Hungarian collator and breaks collation ties by code units.
 */
#include "scoring/group_order.h"

#include <QCollator>
#include <QLocale>

namespace {

const QCollator& hungarianCollator()
{
    // The collator is built once, on the first call, and reused afterwards.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Hungarian, QLocale::Hungary));
        c.setNumericMode(true); // "csoport 2" before "csoport 10"
        return c;
    }();
    return collator;
}

} // namespace

bool groupOrderLess(const QString& a, const QString& b)
{
    const int order = hungarianCollator().compare(a, b);
    return order != 0 ? order < 0 : a < b;
}
