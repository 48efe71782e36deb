#include "subject/month_grid.h"

#include <QPainter>
#include <QTextCharFormat>

MonthGrid::MonthGrid(QWidget* parent)
    : QCalendarWidget(parent)
{
    setFirstDayOfWeek(Qt::Sunday);
    setNavigationBarVisible(false);
    setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    // Weekends look like every other day.
    setWeekdayTextFormat(Qt::Saturday, weekdayTextFormat(Qt::Monday));
    setWeekdayTextFormat(Qt::Sunday, weekdayTextFormat(Qt::Monday));
}

void MonthGrid::showDate(QDate date)
{
    // The range is the month itself: clicks and arrow keys stay inside it.
    const QDate first(date.year(), date.month(), 1);
    setDateRange(first, first.addMonths(1).addDays(-1));
    setSelectedDate(date);
    setCurrentPage(date.year(), date.month());
}

void MonthGrid::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    if (date.month() != monthShown() || date.year() != yearShown()) {
        painter->fillRect(rect, palette().brush(QPalette::Base));
        return;
    }
    QCalendarWidget::paintCell(painter, rect, date);
}
