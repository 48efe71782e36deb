#pragma once
// The full-screen picture behind the questionnaire: it hides the desktop and
// the main window while the subject answers.
#include <QDialog>

class ProgramState;

// Form name (objectName): "HatterForm".
class BackgroundScreen : public QDialog {
    Q_OBJECT
public:
    explicit BackgroundScreen(ProgramState& state);
    // Shown without modality, covering the whole screen.
    void showCovering();
};
