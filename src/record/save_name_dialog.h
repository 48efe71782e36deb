#pragma once
// Proposes archive names built from the subject's code.
#include <QDialog>

class Program;

class TCsatMentForm : public QDialog {
    Q_OBJECT
public:
    explicit TCsatMentForm(Program& program);

private:
    Program& m_program;
};
