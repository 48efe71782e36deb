#include "scoring/group_order.h"

#include <QCollator>
#include <QLocale>

namespace {

const QCollator& hungarianCollator()
{
    static const QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
    return collator;
}

} // namespace

bool groupOrderLess(const QString& a, const QString& b)
{
    const int order = hungarianCollator().compare(a, b);
    return order != 0 ? order < 0 : a < b;
}
