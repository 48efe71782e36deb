#pragma once
// Warns that the name or the topic is missing before the questionnaire.
#include <QDialog>

class ProgramState;
class QPushButton;

// Form name (objectName): "figyelm".
class MissingDataWarning : public QDialog {
    Q_OBJECT
public:
    explicit MissingDataWarning(ProgramState& state);

public slots:
    void onOkClicked();

private:
    QPushButton* m_okButton = nullptr; // BitBtn1: "OK": hides the warning
};
