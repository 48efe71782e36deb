#pragma once
// "Beállítások" → "Jelszó": changes the program password in standard.dat.
#include <QDialog>
#include <QStringList>

class ProgramState;
class QLineEdit;
class QPushButton;
class QWidget;

// Form name (objectName): "PwForm".
class PasswordChangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordChangeDialog(ProgramState& state);

public slots:
    void RegiEditChange();
    void KeszGombClick();
    void RendbenGombClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    ProgramState& m_program;
    QStringList m_lines; // standard.dat as read when the dialog was shown
    QWidget* InputPage = nullptr; // the three password fields and "kész"
    QWidget* SuccessPage = nullptr; // "A jelszóváltozás érvénybe lépett"
    QWidget* FailPage = nullptr; // "A jelszóváltozás érvénytelen!!!"
    QLineEdit* RegiEdit = nullptr; // the old password
    QLineEdit* UjEdit = nullptr; // the new password
    QLineEdit* MegerositEdit = nullptr; // the new password again
    QPushButton* KeszGomb = nullptr; // "kész"
};
