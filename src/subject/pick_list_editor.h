#pragma once
// Edits one of the three pick-list files; listMode says which.
#include <QDialog>

class ProgramState;
class QPushButton;
class Windows1250TextEdit;

// Form name (objectName): "VV_lista".
class PickListEditor : public QDialog {
    Q_OBJECT
public:
    explicit PickListEditor(ProgramState& state);

    // "vv", "isk" or "targy", set by the "Lista módosítása" buttons.
    const QString& listMode() const { return m_listMode; }
    void setListMode(const QString& mode) { m_listMode = mode; }

public slots:
    void onActivated();
    void onDoneClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgramState& m_state;
    QString m_listMode;
    QString m_path;       // the file shown; empty when none is
    QString m_loadedText; // as loaded, to tell whether it was changed

    Windows1250TextEdit* m_text = nullptr; // Memo1: the whole list file, one entry a line
    QPushButton* m_doneButton = nullptr; // kesz: "Kész": writes the list if changed
};
