// The date picker: its Hungarian texts, the month and year steps, the date
// it writes into the examination-date field, and when that field opens it.
#include "test_program.h"
#include "drive_widgets.h"

#include "subject/date_picker.h"
#include "subject/date_texts.h"
#include "subject/personal_data_dialog.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

// Qt Test runs each private slot as one test, and a slot whose name ends in _data supplies the
// rows for the slot of the same name without it; every test builds its own TestProgram, so no
// picker state carries from one test to the next.
class TestDatePicker : public QObject {
    Q_OBJECT

private slots:
    void examDateText_data();
    void examDateText();
    void monthNames();
    void dayNameStrip();
    void steps_data();
    void steps();
    void nowReturnsToStartDate();
    void okWritesTheField();
    void clickAndDoubleClickOnTheGrid();
    void secondOpeningShowsLastDateAndCancelKeepsField();
    void examDateFieldOpensPicker_data();
    void examDateFieldOpensPicker();
};

namespace {

// Finds the named push button in `window` and clicks its centre, with no wait after it.
void click(QWidget& window, const char* button)
{
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

// The year label, a space, then the month label; for 5 March 2001 this gives "2001. március.", the
// form the steps rows expect.
QString labels(DatePicker& picker)
{
    return control<QLabel>(picker, "EvSzam")->text() + QLatin1Char(' ') + control<QLabel>(picker, "Honap")->text();
}

// The line edit named "Edit3" on the program's personal data dialog, which these tests use as the
// examination-date field.
QLineEdit* examDateField(TestProgram& t)
{
    return control<QLineEdit>(*t.program->personalData, "Edit3");
}

// A double click as the mouse makes it: a click, then the double click and
// its release.
void doubleClick(QWidget* widget, QPoint pos = {})
{
    // A default `pos` is a null point, and QTest then uses the widget's centre.
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// Shows the personal data dialog and double-clicks its examination-date
// field; `script` acts on the picker.
void openPicker(TestProgram& t, const std::function<void(DatePicker&)>& script)
{
    // The queued scripts run in turn on the modal dialogs as they are shown: the first
    // double-clicks the date field of the personal data dialog, which opens the picker, and the
    // second runs `script` on that picker. `script` is copied into its lambda, so the caller's
    // argument need not outlive this call.
    t.platform.modalScripts.append([&t](QDialog&) { QTest::mouseDClick(examDateField(t), Qt::LeftButton); });
    t.platform.modalScripts.append([script](QDialog& shown) { script(static_cast<DatePicker&>(shown)); });
    t.program->mainWindow->onPersonalData();
}

// The centre of the grid cell that shows `day` of the shown month; days 8 to
// 21 never appear twice on one page.
QPoint dayCell(DatePicker& picker, int day)
{
    // The grid is the QTableView inside the calendar widget; each cell's display text is its day
    // number, and the first cell found is taken, which is why only days 8 to 21 are sure to be the
    // shown month's own.
    auto* view = control<QCalendarWidget>(picker, "Calendar1")->findChild<QTableView*>();
    for (int row = 0; row < view->model()->rowCount(); ++row)
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QModelIndex index = view->model()->index(row, column);
            if (index.data().toString() == QString::number(day))
                return view->visualRect(index).center();
        }
    // qFatal ends the run, so the function needs no return after the loops.
    qFatal("day %d not on the grid", day);
}

// Mouse events for the grid go to the view's viewport, where its cells are drawn, not to the view
// itself.
QWidget* gridViewport(DatePicker& picker)
{
    return control<QCalendarWidget>(picker, "Calendar1")->findChild<QTableView*>()->viewport();
}

} // namespace

// The text is the year, then the month and day in two digits each, every part followed by a full
// stop; the year 987 shows that the year itself is not padded.
void TestDatePicker::examDateText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("5 March 2001") << QDate(2001, 3, 5) << "2001.03.05.";
    QTest::newRow("10 October 2001") << QDate(2001, 10, 10) << "2001.10.10.";
    QTest::newRow("24 December 1999") << QDate(1999, 12, 24) << "1999.12.24.";
    QTest::newRow("year without leading zeros") << QDate(987, 1, 9) << "987.01.09.";
}

void TestDatePicker::examDateText()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    // The leading :: picks the free function rather than this slot of the same name.
    QCOMPARE(::examDateText(date), text);
}

void TestDatePicker::monthNames()
{
    // As Hungarian spells them (the locale data Qt carries), whatever the
    // system's own locale.
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    // Each month is checked against Qt's own Hungarian locale data; months 0 and 13 lie outside 1
    // to 12 and must give an empty string.
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(hungarianMonthName(month), hungarian.standaloneMonthName(month, QLocale::LongFormat));
    QCOMPARE(hungarianMonthName(0), QString());
    QCOMPARE(hungarianMonthName(13), QString());
    // The month label is the lower-case name with a full stop, the year label the number with one.
    QCOMPARE(monthLabelText(QDate(2001, 3, 5)), QStringLiteral("március."));
    QCOMPARE(yearLabelText(QDate(2001, 3, 5)), QStringLiteral("2001."));
}

void TestDatePicker::dayNameStrip()
{
    TestProgram t;
    DatePicker& picker = *t.program->datePicker;
    QCOMPARE(picker.windowTitle(), QStringLiteral("ORMIX vizsgálat időpontja"));
    // One row of seven names, starting with Sunday, to match the calendar's first day of the week
    // checked below.
    auto* strip = control<QTableWidget>(picker, "NapokNeve");
    QCOMPARE(strip->rowCount(), 1);
    QCOMPARE(strip->columnCount(), 7);
    const QStringList names { " vas.", "hétfő", " kedd", "szerda", " csüt.", "péntek", " szomb." };
    for (int column = 0; column < 7; ++column)
        QCOMPARE(strip->item(0, column)->text(), names.at(column));
    // The whole row stays selected, so no single name stands out.
    QCOMPARE(strip->selectedItems().size(), 7);
    // A click on one name, column 3, must leave all seven items selected rather than narrowing the
    // selection to it.
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(strip->item(0, 3)).center());
    QCOMPARE(strip->selectedItems().size(), 7);
    // The month grid is made at the first showing.
    picker.show();
    QCOMPARE(control<QCalendarWidget>(picker, "Calendar1")->firstDayOfWeek(), Qt::Sunday);
    // Each pair is a button's object name and its caption; "BitBtn3" is OK and must be the default
    // button, which lets Return accept the date in okWritesTheField.
    const std::pair<const char*, const char*> captions[] = {
        { "BitBtn1", "előző év" }, { "PrevMonth", "előző hónap" }, { "Now", "mai nap" },
        { "nextMonth", "következő hónap" }, { "BitBtn2", "következő év" }, { "BitBtn3", "OK" }, { "BitBtn5", "mégse" },
    };
    for (const auto& [name, caption] : captions)
        QCOMPARE(control<QPushButton>(picker, name)->text(), QString::fromUtf8(caption));
    QVERIFY(control<QPushButton>(picker, "BitBtn3")->isDefault());
}

void TestDatePicker::steps_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("labels");
    // Each row holds the start date, the button pressed, the expected date and the expected year
    // and month labels.
    QTest::newRow("next month over the year") << QDate(2001, 12, 15) << "nextMonth" << QDate(2002, 1, 15)
                                              << "2002. január.";
    QTest::newRow("previous month over the year") << QDate(2001, 1, 15) << "PrevMonth" << QDate(2000, 12, 15)
                                                  << "2000. december.";
    QTest::newRow("next month") << QDate(2001, 3, 5) << "nextMonth" << QDate(2001, 4, 5) << "2001. április.";
    QTest::newRow("previous year") << QDate(2001, 5, 10) << "BitBtn1" << QDate(2000, 5, 10) << "2000. május.";
    QTest::newRow("next year") << QDate(2001, 5, 10) << "BitBtn2" << QDate(2002, 5, 10) << "2002. május.";
    // A day the target month lacks becomes its last day.
    QTest::newRow("31 March back to February") << QDate(2001, 3, 31) << "PrevMonth" << QDate(2001, 2, 28)
                                               << "2001. február.";
    QTest::newRow("31 January on to February of a leap year") << QDate(2004, 1, 31) << "nextMonth"
                                                              << QDate(2004, 2, 29) << "2004. február.";
    QTest::newRow("29 February a year on") << QDate(2004, 2, 29) << "BitBtn2" << QDate(2005, 2, 28)
                                           << "2005. február.";
}

void TestDatePicker::steps()
{
    QFETCH(QDate, from);
    QFETCH(QString, button);
    QFETCH(QDate, to);
    QFETCH(QString, labels);
    TestProgram t;
    DatePicker& picker = *t.program->datePicker;
    // Set before the first showing, the date is the one the grid opens on.
    picker.showDate(from);
    picker.show();
    QCOMPARE(control<QCalendarWidget>(picker, "Calendar1")->selectedDate(), from);
    click(picker, qPrintable(button));
    // calendarDate is the picker's date after the step; the two checks after it show that the
    // labels and the grid's page follow it.
    QCOMPARE(picker.calendarDate(), to);
    QCOMPARE(::labels(picker), labels);
    // The grid shows the new month.
    auto* grid = control<QCalendarWidget>(picker, "Calendar1");
    QCOMPARE(grid->monthShown(), to.month());
    QCOMPARE(grid->yearShown(), to.year());
}

void TestDatePicker::nowReturnsToStartDate()
{
    TestProgram t;
    DatePicker& picker = *t.program->datePicker;
    const QDate today = picker.pickerToday();
    // The picker's today may differ from the system date by at most one day.
    QVERIFY(qAbs(today.daysTo(QDate::currentDate())) <= 1);
    // The 31st of a month other than the start month.
    const QDate elsewhere(today.year() - 1, today.month() == 1 ? 3 : 1, 31);
    picker.showDate(elsewhere);
    QCOMPARE(picker.calendarDate(), elsewhere);
    click(picker, "Now");
    QCOMPARE(picker.calendarDate(), today);
    QCOMPARE(labels(picker), yearLabelText(today) + QLatin1Char(' ') + monthLabelText(today));
}

void TestDatePicker::okWritesTheField()
{
    TestProgram t;
    openPicker(t, [](DatePicker& picker) {
        picker.showDate(QDate(2001, 3, 5));
        QCOMPARE(labels(picker), QStringLiteral("2001. március."));
        click(picker, "BitBtn3");
        QVERIFY(!picker.isVisible());
    });
    QCOMPARE(examDateField(t)->text(), QStringLiteral("2001.03.05."));
    // The date reaches the examination's record as well as the widget.
    QCOMPARE(recordOf(*t.program).personal.examDate, QStringLiteral("2001.03.05."));

    // Enter takes the date too.
    openPicker(t, [](DatePicker& picker) {
        picker.showDate(QDate(1999, 12, 24));
        // Return on the picker acts as the default OK button.
        QTest::keyClick(&picker, Qt::Key_Return);
        QVERIFY(!picker.isVisible());
    });
    QCOMPARE(examDateField(t)->text(), QStringLiteral("1999.12.24."));
}

void TestDatePicker::clickAndDoubleClickOnTheGrid()
{
    TestProgram t;
    openPicker(t, [](DatePicker& picker) {
        // A single click on day 10 selects it and leaves the picker open; a double click on day 17
        // accepts it and closes the picker.
        picker.showDate(QDate(2001, 10, 1));
        QTest::mouseClick(gridViewport(picker), Qt::LeftButton, {}, dayCell(picker, 10));
        QCOMPARE(picker.calendarDate(), QDate(2001, 10, 10));
        QVERIFY(picker.isVisible());
        doubleClick(gridViewport(picker), dayCell(picker, 17));
        QVERIFY(!picker.isVisible());
    });
    QCOMPARE(examDateField(t)->text(), QStringLiteral("2001.10.17."));
}

void TestDatePicker::secondOpeningShowsLastDateAndCancelKeepsField()
{
    TestProgram t;
    // The field is filled, so only a double click opens the picker, which is what openPicker does.
    examDateField(t)->setText(QStringLiteral("1990.01.01."));
    openPicker(t, [](DatePicker& picker) {
        picker.showDate(QDate(2001, 3, 5));
        click(picker, "nextMonth");
        // "BitBtn5" is the cancel button: the field keeps its text, but the picker keeps the
        // stepped date, 5 April 2001, for its next opening.
        click(picker, "BitBtn5");
        QVERIFY(!picker.isVisible());
    });
    QCOMPARE(examDateField(t)->text(), QStringLiteral("1990.01.01."));
    openPicker(t, [](DatePicker& picker) {
        QCOMPARE(picker.calendarDate(), QDate(2001, 4, 5));
        QCOMPARE(labels(picker), QStringLiteral("2001. április."));
        // The calendar has the keyboard focus.
        auto* grid = control<QCalendarWidget>(picker, "Calendar1");
        QVERIFY(picker.focusWidget() == grid || grid->isAncestorOf(picker.focusWidget()));
        // Escape closes the picker like cancel, again leaving the field as it was.
        QTest::keyClick(&picker, Qt::Key_Escape);
        QVERIFY(!picker.isVisible());
    });
    QCOMPARE(examDateField(t)->text(), QStringLiteral("1990.01.01."));
}

void TestDatePicker::examDateFieldOpensPicker_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<int>("opened");
    // A single click opens the picker only on an empty field; a filled field needs a double click.
    // `opened` is how many times the picker's form must be shown.
    QTest::newRow("click on the empty field") << "" << false << 1;
    QTest::newRow("click on a filled field") << "2001.03.05." << false << 0;
    QTest::newRow("double click on a filled field") << "2001.03.05." << true << 1;
}

void TestDatePicker::examDateFieldOpensPicker()
{
    QFETCH(QString, text);
    QFETCH(bool, twice);
    QFETCH(int, opened);
    TestProgram t;
    examDateField(t)->setText(text);
    // The script is captured by reference and reads `twice` and `t` when the personal data dialog
    // is shown.
    t.platform.modalScripts.append([&](QDialog&) {
        if (twice)
            doubleClick(examDateField(t));
        else
            QTest::mouseClick(examDateField(t), Qt::LeftButton);
    });
    t.program->mainWindow->onPersonalData();
    // modalShown lists the names of the modal forms shown; "KalendForm" is the one counted as the
    // picker's here.
    QCOMPARE(t.platform.modalShown.count(QStringLiteral("KalendForm")), opened);
}

ORMIX_TEST_MAIN(TestDatePicker)
#include "test_date_picker.moc"
