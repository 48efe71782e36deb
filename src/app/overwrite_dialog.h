#pragma once
// Asks before an archive file is overwritten.
#include <QDialog>
#include <functional>

class ProgramState;
class QLabel;
class QPushButton;

// Form name (objectName): "FelulIrForm".
class OverwriteDialog : public QDialog {
    Q_OBJECT
public:
    explicit OverwriteDialog(ProgramState& state);

    // The file asked about, and the write "igen" makes (it may throw; the
    // dialog then stays open).
    void setTarget(const QString& path, std::function<void()> write);

public slots:
    void FormShow();
    void IgenGombClick();
    void NemGombClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgramState& m_program;
    QString m_path;
    std::function<void()> m_write;
    QLabel* Kerdes = nullptr; // the question ". . . felülírja a következő fájlt?"
    QLabel* UtvonalCimke = nullptr; // the path of the file to replace
    QPushButton* NemGomb = nullptr; // "nem, mégse"
    QPushButton* IgenGomb = nullptr; // "igen"
};
