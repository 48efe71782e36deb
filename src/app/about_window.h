#pragma once
// "Súgó" → "Névjegy": two pictures and the authors' credits.
#include <QDialog>

class Program;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(Program& program);
public slots:
    void BezarGombClick();
};
