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
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgramState& m_program;
    QLineEdit* Password = nullptr; // the password typed to close the questionnaire
    QPushButton* OKBtn = nullptr; // "rendben"
    QPushButton* CancelBtn = nullptr; // "mégse"
};
