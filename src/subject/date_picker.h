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
    void FormCreate();
    void UpdateDateLabels();
    void Calendar1Click();
    void Calendar1DblClick();
    void NapokNeveClick();
    void PrevMonthClick();
    void nextMonthClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void NowClick();
    void OKbuttonClick();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void completeOnFirstShow();

    ProgramState& m_program;
    QDate m_pickerToday;
    // The calendar's date until the month grid exists; the grid's after.
    QDate m_date;

    QLabel* EvSzam = nullptr; // the year shown
    QLabel* Honap = nullptr; // the month shown
    QTableWidget* NapokNeve = nullptr; // the day names over the grid
    MonthGrid* Calendar1 = nullptr; // made at the first showing
    QPushButton* BitBtn1 = nullptr; // "előző év"
    QPushButton* PrevMonth = nullptr; // "előző hónap"
    QPushButton* Now = nullptr; // "mai nap"
    QPushButton* nextMonth = nullptr; // "következő hónap"
    QPushButton* BitBtn2 = nullptr; // "következő év"
    QPushButton* BitBtn3 = nullptr; // "OK": writes the date and closes
    QPushButton* BitBtn5 = nullptr; // "mégse"
};
