#pragma once
// The password prompt the questionnaire window shows before it may close.
#include <QDialog>

class ProgramState;
class QLineEdit;
class QPushButton;

// Form name (objectName): "PasswordDlg".
class PasswordPrompt : public QDialog {
    Q_OBJECT
public:
    explicit PasswordPrompt(ProgramState& state);

public slots:
    void onOkClicked();
    void onCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgramState& m_state;
    QLineEdit* m_password = nullptr; // Password: the password typed to close the questionnaire
    QPushButton* m_okButton = nullptr; // OKBtn: "rendben"
    QPushButton* m_cancelButton = nullptr; // CancelBtn: "mégse"
};
