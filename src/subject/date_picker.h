#pragma once
// The month calendar that picks the examination date.
#include <QDialog>

class Program;

class TKalendForm : public QDialog {
    Q_OBJECT
public:
    explicit TKalendForm(Program& program);

private:
    Program& m_program;
};
