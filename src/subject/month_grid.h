#pragma once
// The picker's month grid: one month at a time, weeks starting on Sunday,
// no navigation bar and no heading row of its own (the day-name strip lies
// over it). Only the days of the shown month can be chosen.
#include <QCalendarWidget>

class MonthGrid : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MonthGrid(QWidget* parent = nullptr);

    // Shows the month of `date` with `date` selected.
    void showDate(QDate date);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
};
