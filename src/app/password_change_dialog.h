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
    void onOldPasswordEdited();
    void onDoneClicked();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onShown();

    ProgramState& m_state;
    QStringList m_lines; // standard.dat as read when the dialog was shown
    QWidget* m_inputPage = nullptr; // InputPage: the three password fields and "kész"
    QWidget* m_successPage = nullptr; // SuccessPage: "A jelszóváltozás érvénybe lépett"
    QWidget* m_failPage = nullptr; // FailPage: "A jelszóváltozás érvénytelen!!!"
    QLineEdit* m_oldPassword = nullptr; // RegiEdit: the old password
    QLineEdit* m_newPassword = nullptr; // UjEdit: the new password
    QLineEdit* m_confirmPassword = nullptr; // MegerositEdit: the new password again
    QPushButton* m_doneButton = nullptr; // KeszGomb: "kész"
};
