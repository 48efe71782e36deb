#pragma once
// Shows an octant's interpretation text or its answer listing.
#include <QDialog>

class Program;

class TIrod : public QDialog {
    Q_OBJECT
public:
    explicit TIrod(Program& program);

private:
    Program& m_program;
};
