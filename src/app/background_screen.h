#pragma once
// The full-screen picture behind the questionnaire: it hides the desktop and
// the main window while the subject answers.
#include <QDialog>

class Program;

class THatterForm : public QDialog {
    Q_OBJECT
public:
    explicit THatterForm(Program& program);
    // Shown without modality, covering the whole screen.
    void showCovering();
};
