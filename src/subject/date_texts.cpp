/*
 * Turns dates into the Hungarian texts that the picker and its labels show, and turns the
 * examination date into its dotted text form and reads it back.
 */
#include "subject/date_texts.h"

#include <QRegularExpression>

QString hungarianMonthName(int month)
{
    static const char* const names[] = { "január",  "február",   "március", "április",  "május",    "június",
                                         "július",  "augusztus", "szeptember", "október", "november", "december" };
    // Outside 1 to 12 the result is an empty string, for example for an invalid QDate, whose month
    // is 0.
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

QString spokenDate(QDate date)
{
    static const char* const weekdays[] = { "hétfő", "kedd", "szerda", "csütörtök", "péntek", "szombat", "vasárnap" };
    if (!date.isValid())
        return {};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so the list starts with "hétfő", and a
    // Sunday takes index 6.
    return QStringLiteral("%1. %2 %3., %4")
        .arg(date.year())
        .arg(hungarianMonthName(date.month()))
        .arg(date.day())
        .arg(QString::fromUtf8(weekdays[date.dayOfWeek() - 1]));
}

QString examDateText(QDate date)
{
    // Month and day are zero-padded to two digits, so 1 July 2024 gives "2024.07.01."; the year is
    // written as it is.
    return QStringLiteral("%1.%2.%3.")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> readExamDate(const QString& text)
{
    static const QRegularExpression date(
        QStringLiteral("^\\s*(\\d{4})\\s*[./-]\\s*(\\d{1,2})\\s*[./-]\\s*(\\d{1,2})\\s*\\.?\\s*$"));
    const QRegularExpressionMatch match = date.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The pattern checks only the digit counts; QDate is what rejects a day such as 2001.02.30.
    if (!day.isValid())
        return std::nullopt;
    return day;
}
