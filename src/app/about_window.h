#pragma once
// "Súgó" → "Névjegy": two pictures and the authors' credits.
#include <QDialog>

class Program;

// Form name (objectName): "AboutForm".
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(Program& program);
public slots:
    void BezarGombClick();
};
