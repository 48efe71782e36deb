#pragma once
// Asks before an archive file is overwritten.
#include <QDialog>

class Program;
class QLabel;
class QPushButton;

// Form name (objectName): "FelulIrForm".
class OverwriteDialog : public QDialog {
    Q_OBJECT
public:
    explicit OverwriteDialog(Program& program);

public slots:
    void FormShow();
    void IgenGombClick();
    void NemGombClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Program& m_program;
    QLabel* Kerdes = nullptr; // the question ". . . felülírja a következő fájlt?"
    QLabel* UtvonalCimke = nullptr; // the path of the file to replace
    QPushButton* NemGomb = nullptr; // "nem, mégse"
    QPushButton* IgenGomb = nullptr; // "igen"
};
