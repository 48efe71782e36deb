#pragma once
// The Hungarian texts of the date picker and the examination date it writes.
#include <QDate>
#include <QString>
#include <QStringList>

// "január" … "december" for months 1 to 12.
QString hungarianMonthName(int month);
// The picker's year and month labels: "2001." and "március.".
QString yearLabelText(QDate date);
QString monthLabelText(QDate date);
// The day names over the month grid, Sunday first, as the strip shows them.
QStringList dayNameStrip();
// Year, two-digit month and two-digit day, each followed by '.': "2001.03.05.".
QString examDateText(QDate date);
