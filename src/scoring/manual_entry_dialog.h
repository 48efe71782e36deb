#pragma once
// Manual entry of the eight octant scores.
#include <QDialog>

class Program;

class TKezi_be : public QDialog {
    Q_OBJECT
public:
    explicit TKezi_be(Program& program);

private:
    Program& m_program;
};
