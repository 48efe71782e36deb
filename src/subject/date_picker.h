#pragma once
// The month calendar that picks the examination date and writes it into the
// personal data dialog. Its date persists between showings.
#include <QDate>
#include <QDialog>

class MonthGrid;
class ProgramState;
class QLabel;
class QPushButton;
class QTableWidget;

// Form name (objectName): "KalendForm".
class DatePicker : public QDialog {
    Q_OBJECT
public:
    explicit DatePicker(ProgramState& state);

    // The date of program start, where "mai nap" returns.
    QDate pickerToday() const { return m_pickerToday; }
    // The calendar's date, and moving it (to another month too).
    QDate calendarDate() const;
    void showDate(QDate date);

public slots:
    void buildForm();
    void updateDateLabels();
    void onDayClicked();
    void onDayDoubleClicked();
    void onDayNamesClicked();
    void onPreviousMonthClicked();
    void onNextMonthClicked();
    void onPreviousYearClicked();
    void onNextYearClicked();
    void onTodayClicked();
    void onOkClicked();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void completeOnFirstShow();

    ProgramState& m_state;
    QDate m_pickerToday;
    // The calendar's date until the month grid exists; the grid's after.
    QDate m_date;

    QLabel* m_year = nullptr; // EvSzam: the year shown
    QLabel* m_month = nullptr; // Honap: the month shown
    QTableWidget* m_dayNames = nullptr; // NapokNeve: the day names over the grid
    MonthGrid* m_days = nullptr; // Calendar1: made at the first showing
    QPushButton* m_previousYearButton = nullptr; // BitBtn1: "előző év"
    QPushButton* m_previousMonthButton = nullptr; // PrevMonth: "előző hónap"
    QPushButton* m_todayButton = nullptr; // Now: "mai nap"
    QPushButton* m_nextMonthButton = nullptr; // nextMonth: "következő hónap"
    QPushButton* m_nextYearButton = nullptr; // BitBtn2: "következő év"
    QPushButton* m_okButton = nullptr; // BitBtn3: "OK": writes the date and closes
    QPushButton* m_cancelButton = nullptr; // BitBtn5: "mégse"
};
