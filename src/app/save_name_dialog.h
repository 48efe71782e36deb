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
    void FormShow();
    void NevGombClick(int index);
    void MehetGombClick();
    void ElterekGombClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void selectName(int index);
    // Shows the path and allows "mehet a kiválasztott fájlnéven" only with one.
    void setSelectedPath(const QString& path);
    // What a listener hears of each name: taken, selected; and the chosen
    // name with "mehet".
    void describeNames();

    ProgramState& m_program;
    QString m_selectedPath;
    std::array<bool, ProposedNameCount> m_taken {};
    int m_selectedIndex = -1;

    std::array<QPushButton*, ProposedNameCount> NevGomb {};
    std::array<QLabel*, ProposedNameCount> Jel {};
    QLabel* MappaCimke = nullptr; // the archive folder's path
    QPlainTextEdit* Tartalom = nullptr; // the proposed names, taken ones marked
    QLabel* KivalasztottNev = nullptr; // the name chosen
    QPushButton* ElterekGomb = nullptr; // "a fenti konvenciótól eltérek": a name of one's own
    QPushButton* MehetGomb = nullptr; // "mehet a kiválasztott fájlnéven"
};
