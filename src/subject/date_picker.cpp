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
    QPushButton* button = ::addButton(parent, name, caption, geometry);
    button->setProperty("standardIcon", int(icon));
    return button;
}

QLabel* addDateLabel(QWidget* parent, const char* name, const QRect& geometry)
{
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
    : m_program(state)
{
    setObjectName(QStringLiteral("KalendForm"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("ORMIX vizsgálat időpontja"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(548, 300);

    EvSzam = addDateLabel(this, "EvSzam", QRect(16, 10, 70, 26));
    Honap = addDateLabel(this, "Honap", QRect(92, 10, 200, 26));

    NapokNeve = new QTableWidget(1, 7, this);
    NapokNeve->setObjectName(QStringLiteral("NapokNeve"));
    NapokNeve->setGeometry(16, 44, 378, 22);
    NapokNeve->horizontalHeader()->hide();
    NapokNeve->verticalHeader()->hide();
    NapokNeve->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    NapokNeve->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    NapokNeve->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NapokNeve->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NapokNeve->setFrameShape(QFrame::NoFrame);
    NapokNeve->setShowGrid(false);
    NapokNeve->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NapokNeve->setSelectionBehavior(QAbstractItemView::SelectRows);
    NapokNeve->setSelectionMode(QAbstractItemView::SingleSelection);
    NapokNeve->setFocusPolicy(Qt::NoFocus);
    NapokNeve->setTextElideMode(Qt::ElideNone);
    NapokNeve->setWordWrap(false);
    // Selected or not, every name looks the same: white on navy.
    NapokNeve->setStyleSheet(QStringLiteral("QTableWidget, QTableWidget::item, QTableWidget::item:selected {"
                                            " background-color: navy; color: white; }"));
    connectReported(NapokNeve, &QTableWidget::cellClicked, this, &DatePicker::NapokNeveClick);

    const int x = 404;
    const int w = 130;
    BitBtn1 = addButton(this, "BitBtn1", QStringLiteral("előző év"), QStyle::SP_MediaSeekBackward,
                        QRect(x, 44, w, 27));
    PrevMonth = addButton(this, "PrevMonth", QStringLiteral("előző hónap"), QStyle::SP_ArrowLeft,
                          QRect(x, 80, w, 27));
    Now = addButton(this, "Now", QStringLiteral("mai nap"), QStyle::SP_BrowserReload, QRect(x, 116, w, 27));
    nextMonth = addButton(this, "nextMonth", QStringLiteral("következő hónap"), QStyle::SP_ArrowRight,
                          QRect(x, 152, w, 27));
    BitBtn2 = addButton(this, "BitBtn2", QStringLiteral("következő év"), QStyle::SP_MediaSeekForward,
                        QRect(x, 188, w, 27));
    connectReported(BitBtn1, &QPushButton::clicked, this, &DatePicker::BitBtn1Click);
    connectReported(PrevMonth, &QPushButton::clicked, this, &DatePicker::PrevMonthClick);
    connectReported(Now, &QPushButton::clicked, this, &DatePicker::NowClick);
    connectReported(nextMonth, &QPushButton::clicked, this, &DatePicker::nextMonthClick);
    connectReported(BitBtn2, &QPushButton::clicked, this, &DatePicker::BitBtn2Click);

    BitBtn3 = addButton(this, "BitBtn3", QStringLiteral("OK"), QStyle::SP_DialogOkButton, QRect(170, 254, 100, 30));
    BitBtn3->setDefault(true);
    BitBtn5 = addButton(this, "BitBtn5", QStringLiteral("mégse"), QStyle::SP_DialogCancelButton,
                        QRect(278, 254, 100, 30));
    connectReported(BitBtn3, &QPushButton::clicked, this, &DatePicker::OKbuttonClick);
    connectReported(BitBtn5, &QPushButton::clicked, this, &DatePicker::reject);

    FormCreate();
}

void DatePicker::FormCreate()
{
    NapokNeve->selectRow(0);
    showDate(QDate::currentDate());
    m_pickerToday = calendarDate();
    UpdateDateLabels();
    const QStringList names = dayNameStrip();
    for (int column = 0; column < names.size(); ++column) {
        auto* item = new QTableWidgetItem(names.at(column));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        NapokNeve->setItem(0, column, item);
    }
}

void DatePicker::completeOnFirstShow()
{
    if (Calendar1)
        return;
    Calendar1 = new MonthGrid(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    nameControl(Calendar1, QStringLiteral("naptár"));
    // The grid of days inside takes the keys.
    if (QWidget* days = Calendar1->focusProxy())
        nameControl(days, QStringLiteral("a hónap napjai"));
    Calendar1->setGeometry(16, 66, 378, 168);
    // Stacked and in the focus chain between the day-name strip and the
    // buttons, where it was always meant to be.
    Calendar1->stackUnder(BitBtn1);
    setTabOrder(NapokNeve, Calendar1);
    Calendar1->showDate(m_date);
    connectReported(Calendar1, &QCalendarWidget::clicked, this, &DatePicker::Calendar1Click);
    connectReported(Calendar1, &QCalendarWidget::activated, this, &DatePicker::Calendar1DblClick);
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const QVariant icon = button->property("standardIcon");
        if (icon.isValid())
            button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon.toInt())));
    }
}

QDate DatePicker::calendarDate() const
{
    return Calendar1 ? Calendar1->selectedDate() : m_date;
}

void DatePicker::showDate(QDate date)
{
    m_date = date;
    if (Calendar1)
        Calendar1->showDate(date);
    UpdateDateLabels();
}

void DatePicker::setVisible(bool visible)
{
    // The month grid and the icons cost more than the rest of the picker:
    // they are made when it is first shown.
    if (visible)
        reported([this] { completeOnFirstShow(); });
    QDialog::setVisible(visible);
}

void DatePicker::UpdateDateLabels()
{
    EvSzam->setText(yearLabelText(calendarDate()));
    Honap->setText(monthLabelText(calendarDate()));
}

void DatePicker::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Calendar1->setFocus();
}

void DatePicker::Calendar1Click()
{
    NapokNeveClick();
}

void DatePicker::NapokNeveClick()
{
    NapokNeve->selectRow(0);
    UpdateDateLabels();
}

// A step onto a day the target month lacks lands on its last day.
void DatePicker::BitBtn1Click()
{
    showDate(calendarDate().addYears(-1));
}

void DatePicker::BitBtn2Click()
{
    showDate(calendarDate().addYears(1));
}

void DatePicker::PrevMonthClick()
{
    showDate(calendarDate().addMonths(-1));
}

void DatePicker::nextMonthClick()
{
    showDate(calendarDate().addMonths(1));
}

void DatePicker::NowClick()
{
    showDate(m_pickerToday);
}

void DatePicker::Calendar1DblClick()
{
    OKbuttonClick();
}

void DatePicker::OKbuttonClick()
{
    emit m_program.examDatePicked(examDateText(calendarDate()));
    accept();
}
