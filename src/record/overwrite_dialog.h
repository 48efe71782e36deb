#pragma once
// Asks before an archive file is overwritten.
#include <QDialog>

class Program;

class TFelulIrForm : public QDialog {
    Q_OBJECT
public:
    explicit TFelulIrForm(Program& program);

private:
    Program& m_program;
};
