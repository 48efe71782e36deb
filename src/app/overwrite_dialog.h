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
    void onShown();
    void onYesClicked();
    void onNoClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgramState& m_state;
    QString m_path;
    std::function<void()> m_write;
    QLabel* m_question = nullptr; // Kerdes: the question ". . . felülírja a következő fájlt?"
    QLabel* m_pathLabel = nullptr; // UtvonalCimke: the path of the file to replace
    QPushButton* m_noButton = nullptr; // NemGomb: "nem, mégse"
    QPushButton* m_yesButton = nullptr; // IgenGomb: "igen"
};
