#pragma once
// The results window: both examinations' scores and circle diagrams.
#include <QDialog>

class Program;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(Program& program);

private:
    Program& m_program;
};
