#pragma once
// "Súgó" → "Névjegy": two pictures and the authors' credits.
#include <QDialog>

class ProgramState;

// Form name (objectName): "AboutForm".
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(ProgramState& state);
public slots:
    void onCloseClicked();
};
