#include "subject/month_grid.h"

#include "common/accessible_cells.h"
#include "subject/date_texts.h"

#include <QPainter>
#include <QTableView>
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
    // A day is said with its year, month and weekday, not its number
    // alone. The grid keeps its current cell on the selected day, and a
    // week is a row: any other cell's day is counted from there.
    if (auto* days = qobject_cast<QTableView*>(focusProxy())) {
        nameTableCells(days, [this, days](const QModelIndex& cell) {
            const QModelIndex current = days->currentIndex();
            if (!current.isValid())
                return QString();
            const QDate day = selectedDate().addDays(7 * (cell.row() - current.row()) + cell.column() - current.column());
            return day.month() == monthShown() && day.year() == yearShown() ? spokenDate(day) : QString();
        });
    }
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
