#pragma once
// Proposes archive names built from the subject's code, marks the taken
// ones, shows the selected file's content and saves under the chosen name.
#include "common/file_writer.h"
#include "record/save_names.h"

#include <QDialog>
#include <array>

class ProgramState;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Form name (objectName): "CsatMentForm".
class SaveNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveNameDialog(ProgramState& state);

    // The selected path: the archive folder and one of the ten names; empty
    // while the preselection of this showing has selected none.
    const QString& selectedPath() const { return m_selectedPath; }
    // Writes the Own examination under the selected path and puts
    // "elmentve: " and the path into the main window's caption. CreateNew
    // throws NameTakenError when the name is taken.
    void saveSelected(WriteMode mode);

public slots:
    void onShown();
    void onNameClicked(int index);
    void onGoClicked();
    void onOwnNameClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void selectName(int index);
    // Shows the path and allows "mehet a kiválasztott fájlnéven" only with one.
    void setSelectedPath(const QString& path);
    // What a listener hears of each name: taken, selected; and the chosen
    // name with "mehet".
    void describeNames();

    ProgramState& m_state;
    QString m_selectedPath;
    std::array<bool, ProposedNameCount> m_taken {};
    int m_selectedIndex = -1;

    std::array<QPushButton*, ProposedNameCount> NevGomb {};
    std::array<QLabel*, ProposedNameCount> Jel {};
    QLabel* m_folderLabel = nullptr; // MappaCimke: the archive folder's path
    QPlainTextEdit* m_names = nullptr; // Tartalom: the proposed names, taken ones marked
    QLabel* m_chosenName = nullptr; // KivalasztottNev: the name chosen
    QPushButton* m_ownNameButton = nullptr; // ElterekGomb: "a fenti konvenciótól eltérek": a name of one's own
    QPushButton* m_goButton = nullptr; // MehetGomb: "mehet a kiválasztott fájlnéven"
};
