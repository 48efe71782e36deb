/*
 * Builds the dialog that picks the examination date: year and month labels, a one-row strip of day
 * names, five navigation buttons, and OK and cancel. The month grid and the button icons are made
 * only at the first showing. Until the grid exists, the date lives in m_date; after that,
 * calendarDate reads the grid, and showDate writes to both. Every navigation button steps from
 * calendarDate and goes back through showDate, which also refreshes the labels. OK, or a double
 * click on a day, emits examDatePicked on the program state with the date's text and then accepts
 * the dialog.
 */
#include "subject/date_picker.h"

#include "common/form_colours.h"
#include "common/accessible_names.h"
#include "common/form_controls.h"
#include "common/reported.h"
#include "state/program_state.h"
#include "subject/date_texts.h"
#include "subject/month_grid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace {

// The button's icon comes at the picker's first showing (completeOnFirstShow).
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, QStyle::StandardPixmap icon,
                       const QRect& geometry)
{
    // The qualified call reaches the global addButton rather than this overload; the pixmap is
    // kept as a plain int property, which completeOnFirstShow reads back from every child button
    // that has it.
    QPushButton* button = ::addButton(parent, name, caption, geometry);
    button->setProperty("standardIcon", int(icon));
    return button;
}

QLabel* addDateLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    // The label starts from its own font and changes only size and weight, so every other font
    // attribute stays as it was.
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(13);
    font.setBold(true);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

} // namespace

DatePicker::DatePicker(ProgramState& state)
    : m_state(state)
{
    setObjectName(QStringLiteral("KalendForm"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("ORMIX vizsgálat időpontja"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    // Fixed size, because every child is placed by absolute geometry inside these 548 by 300
    // pixels.
    setFixedSize(548, 300);

    m_year = addDateLabel(this, "EvSzam", QRect(16, 10, 70, 26));
    m_month = addDateLabel(this, "Honap", QRect(92, 10, 200, 26));

    // One row and seven columns, one per day name; with headers and scroll bars hidden and
    // sections stretched, the 378 pixels are shared evenly, 54 per name.
    m_dayNames = new QTableWidget(1, 7, this);
    m_dayNames->setObjectName(QStringLiteral("NapokNeve"));
    m_dayNames->setGeometry(16, 44, 378, 22);
    m_dayNames->horizontalHeader()->hide();
    m_dayNames->verticalHeader()->hide();
    m_dayNames->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_dayNames->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_dayNames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_dayNames->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_dayNames->setFrameShape(QFrame::NoFrame);
    m_dayNames->setShowGrid(false);
    m_dayNames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row selection on a single row: buildForm and onDayNamesClicked keep row 0 selected, and the
    // style sheet below makes that selection look like no selection.
    m_dayNames->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dayNames->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dayNames->setFocusPolicy(Qt::NoFocus);
    m_dayNames->setTextElideMode(Qt::ElideNone);
    m_dayNames->setWordWrap(false);
    // Selected or not, every name looks the same: white on navy.
    m_dayNames->setStyleSheet(QStringLiteral("QTableWidget, QTableWidget::item, QTableWidget::item:selected {"
                                            " background-color: navy; color: white; }"));
    connectReported(m_dayNames, &QTableWidget::cellClicked, this, &DatePicker::onDayNamesClicked);

    // The five navigation buttons share this column: x 404 leaves 10 pixels after the strip, which
    // ends at 16 + 378 = 394, and the buttons step down 36 pixels from y 44.
    const int x = 404;
    const int w = 130;
    m_previousYearButton = addButton(this, "BitBtn1", QStringLiteral("előző év"), QStyle::SP_MediaSeekBackward,
                        QRect(x, 44, w, 27));
    m_previousMonthButton = addButton(this, "PrevMonth", QStringLiteral("előző hónap"), QStyle::SP_ArrowLeft,
                          QRect(x, 80, w, 27));
    m_todayButton = addButton(this, "Now", QStringLiteral("mai nap"), QStyle::SP_BrowserReload, QRect(x, 116, w, 27));
    m_nextMonthButton = addButton(this, "nextMonth", QStringLiteral("következő hónap"), QStyle::SP_ArrowRight,
                          QRect(x, 152, w, 27));
    m_nextYearButton = addButton(this, "BitBtn2", QStringLiteral("következő év"), QStyle::SP_MediaSeekForward,
                        QRect(x, 188, w, 27));
    connectReported(m_previousYearButton, &QPushButton::clicked, this, &DatePicker::onPreviousYearClicked);
    connectReported(m_previousMonthButton, &QPushButton::clicked, this, &DatePicker::onPreviousMonthClicked);
    connectReported(m_todayButton, &QPushButton::clicked, this, &DatePicker::onTodayClicked);
    connectReported(m_nextMonthButton, &QPushButton::clicked, this, &DatePicker::onNextMonthClicked);
    connectReported(m_nextYearButton, &QPushButton::clicked, this, &DatePicker::onNextYearClicked);

    m_okButton = addButton(this, "BitBtn3", QStringLiteral("OK"), QStyle::SP_DialogOkButton, QRect(170, 254, 100, 30));
    // As the default button, OK is pressed by Enter.
    m_okButton->setDefault(true);
    m_cancelButton = addButton(this, "BitBtn5", QStringLiteral("mégse"), QStyle::SP_DialogCancelButton,
                        QRect(278, 254, 100, 30));
    connectReported(m_okButton, &QPushButton::clicked, this, &DatePicker::onOkClicked);
    // Cancel rejects without emitting anything; the browsed date is not reset, so the next showing
    // starts from it.
    connectReported(m_cancelButton, &QPushButton::clicked, this, &DatePicker::reject);

    buildForm();
}

void DatePicker::buildForm()
{
    m_dayNames->selectRow(0);
    // This runs in the constructor, before the grid exists, so showDate only sets m_date, and
    // calendarDate reads today straight back from it into m_pickerToday.
    showDate(QDate::currentDate());
    m_pickerToday = calendarDate();
    updateDateLabels();
    // The seven names, Sunday first, fill the strip's columns from left to right.
    const QStringList names = dayNameStrip();
    for (int column = 0; column < names.size(); ++column) {
        auto* item = new QTableWidgetItem(names.at(column));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_dayNames->setItem(0, column, item);
    }
}

void DatePicker::completeOnFirstShow()
{
    // This runs on every showing; the grid pointer makes the grid and the icons be made only once.
    if (m_days)
        return;
    m_days = new MonthGrid(this);
    m_days->setObjectName(QStringLiteral("Calendar1"));
    nameControl(m_days, QStringLiteral("naptár"));
    // The grid of days inside takes the keys.
    if (QWidget* days = m_days->focusProxy())
        nameControl(days, QStringLiteral("a hónap napjai"));
    m_days->setGeometry(16, 66, 378, 168);
    // Stacked and in the focus chain between the day-name strip and the
    // buttons, where it was always meant to be.
    m_days->stackUnder(m_previousYearButton);
    setTabOrder(m_dayNames, m_days);
    // Hands the grid the date browsed so far; from here on, calendarDate asks the grid instead of
    // m_date.
    m_days->showDate(m_date);
    connectReported(m_days, &QCalendarWidget::clicked, this, &DatePicker::onDayClicked);
    connectReported(m_days, &QCalendarWidget::activated, this, &DatePicker::onDayDoubleClicked);
    // Every child push button that carries the standardIcon property set by the local addButton
    // gets its icon from the current style.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const QVariant icon = button->property("standardIcon");
        if (icon.isValid())
            button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon.toInt())));
    }
}

QDate DatePicker::calendarDate() const
{
    return m_days ? m_days->selectedDate() : m_date;
}

void DatePicker::showDate(QDate date)
{
    m_date = date;
    // Before the first showing only m_date changes; the grid, made later, is given that date then.
    if (m_days)
        m_days->showDate(date);
    updateDateLabels();
}

void DatePicker::setVisible(bool visible)
{
    // The month grid and the icons cost more than the rest of the picker:
    // they are made when it is first shown.
    if (visible)
        reported([this] { completeOnFirstShow(); });
    // This comes after completeOnFirstShow because showEvent, which this call triggers, gives
    // m_days the focus and needs it to exist.
    QDialog::setVisible(visible);
}

void DatePicker::updateDateLabels()
{
    m_year->setText(yearLabelText(calendarDate()));
    m_month->setText(monthLabelText(calendarDate()));
}

void DatePicker::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_days->setFocus();
}

void DatePicker::onDayClicked()
{
    // A click on a day does what a click on the day-name strip does: the labels follow the grid's
    // current date.
    onDayNamesClicked();
}

void DatePicker::onDayNamesClicked()
{
    // Puts the strip's selection back on its only row, then rereads both labels from calendarDate.
    m_dayNames->selectRow(0);
    updateDateLabels();
}

// A step onto a day the target month lacks lands on its last day.
void DatePicker::onPreviousYearClicked()
{
    // For example, from 29 February 2024, one year back gives 28 February 2023.
    showDate(calendarDate().addYears(-1));
}

void DatePicker::onNextYearClicked()
{
    showDate(calendarDate().addYears(1));
}

void DatePicker::onPreviousMonthClicked()
{
    // For example, from 31 March 2024, one month back gives 29 February 2024; in a non-leap year
    // it gives the 28th.
    showDate(calendarDate().addMonths(-1));
}

void DatePicker::onNextMonthClicked()
{
    showDate(calendarDate().addMonths(1));
}

void DatePicker::onTodayClicked()
{
    // Returns to the date fixed when the form was built, not to the clock's date, so after
    // midnight it still shows the day the program started.
    showDate(m_pickerToday);
}

void DatePicker::onDayDoubleClicked()
{
    // A double click, or the grid's activation, picks the day at once, as OK would.
    onOkClicked();
}

void DatePicker::onOkClicked()
{
    // The date goes out as text, for example 5 March 2001 as "2001.03.05.", to whatever is
    // connected to the state's signal.
    emit m_state.examDatePicked(examDateText(calendarDate()));
    accept();
}
