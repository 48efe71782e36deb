#pragma once
// "Beállítások" → "Jelszó": changes the program password in standard.dat.
#include <QDialog>
#include <QStringList>

class Program;
class QLineEdit;
class QPushButton;
class QWidget;

// Form name (objectName): "PwForm".
class PasswordChangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordChangeDialog(Program& program);

public slots:
    void RegiEditChange();
    void KeszGombClick();
    void RendbenGombClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    Program& m_program;
    QStringList m_lines; // standard.dat as read when the dialog was shown
    QWidget* InputPage = nullptr;
    QWidget* SuccessPage = nullptr;
    QWidget* FailPage = nullptr;
    QLineEdit* RegiEdit = nullptr;
    QLineEdit* UjEdit = nullptr;
    QLineEdit* MegerositEdit = nullptr;
    QPushButton* KeszGomb = nullptr;
};
