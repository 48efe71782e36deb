#pragma once
// The text window of the octant buttons: an octant's interpretation text or
// the answer listing of its items. Read-only, on top, and gone as soon as
// another window gets the focus.
#include "record/exam_record.h"

#include <QDialog>

class ProgramState;
class QPlainTextEdit;

// Form name (objectName): "Irod".
class InterpretationWindow : public QDialog {
    Q_OBJECT
public:
    // `resultsWindow` is the window it belongs to.
    InterpretationWindow(ProgramState& state, QWidget* resultsWindow);

    // The octant's interpretation text from the texts folder.
    void openOctantText(int octant);
    // Writes the answer listing of the octant's items for the slot and shows it.
    void showAnswerListing(int octant, ExamSlot slot);

    const QString& currentTextPath() const { return m_currentTextPath; }
    QPlainTextEdit* textArea() const { return m_text; }

public slots:
    // Reloads the text area from currentTextPath.
    void onActivated();
    void onDeactivated();

protected:
    bool event(QEvent* event) override;

private:
    void loadText();
    void showWindow();

    ProgramState& m_state;
    QString m_currentTextPath;
    QPlainTextEdit* m_text = nullptr; // Memo1: the octant's interpretation text or answer listing
};
