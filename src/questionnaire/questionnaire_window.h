#pragma once
// The questionnaire window where the subject answers the 128 items.
#include <QDialog>

class Program;

class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(Program& program);

private:
    Program& m_program;
};
