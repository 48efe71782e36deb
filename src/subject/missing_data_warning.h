#pragma once
// Warns that the name or the topic is missing before the questionnaire.
#include <QDialog>

class Program;
class QPushButton;

class Tfigyelm : public QDialog {
    Q_OBJECT
public:
    explicit Tfigyelm(Program& program);

public slots:
    void BitBtn1Click();

private:
    QPushButton* BitBtn1 = nullptr;
};
