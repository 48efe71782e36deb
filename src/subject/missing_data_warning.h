#pragma once
// Warns that the name or the topic is missing before the questionnaire.
#include <QDialog>

class Program;

class Tfigyelm : public QDialog {
    Q_OBJECT
public:
    explicit Tfigyelm(Program& program);

private:
    Program& m_program;
};
