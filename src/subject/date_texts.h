#pragma once
// The Hungarian texts of the date picker, and the examination date it
// writes and how it is read back.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// "január" … "december" for months 1 to 12.
QString hungarianMonthName(int month);
// The picker's year and month labels: "2001." and "március.".
QString yearLabelText(QDate date);
QString monthLabelText(QDate date);
// The day names over the month grid, Sunday first, as the strip shows them.
QStringList dayNameStrip();
// A day as it is said: "2026. december 13., vasárnap".
QString spokenDate(QDate date);
// Year, two-digit month and two-digit day, each followed by '.': "2001.03.05.".
QString examDateText(QDate date);
// An examination date as the date picker writes it ("2001.03.05."), also
// with '-' or '/' between the parts, blanks after the dots or without the
// last dot; none for any other text or a day that does not exist.
std::optional<QDate> readExamDate(const QString& text);
