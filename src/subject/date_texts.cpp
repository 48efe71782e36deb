#include "subject/date_texts.h"

QString hungarianMonthName(int month)
{
    static const char* const names[] = { "január",  "február",   "március", "április",  "május",    "június",
                                         "július",  "augusztus", "szeptember", "október", "november", "december" };
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf8(names[month - 1]);
}

QString yearLabelText(QDate date)
{
    return QString::number(date.year()) + QLatin1Char('.');
}

QString monthLabelText(QDate date)
{
    return hungarianMonthName(date.month()) + QLatin1Char('.');
}

QStringList dayNameStrip()
{
    // The blanks in front of the short names are part of the strip's look.
    return { QStringLiteral(" vas."),  QStringLiteral("hétfő"),  QStringLiteral(" kedd"),   QStringLiteral("szerda"),
             QStringLiteral(" csüt."), QStringLiteral("péntek"), QStringLiteral(" szomb.") };
}

QString examDateText(QDate date)
{
    return QStringLiteral("%1.%2.%3.")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}
