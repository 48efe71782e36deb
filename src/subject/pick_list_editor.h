#pragma once
// Edits one of the three pick-list files.
#include <QDialog>

class Program;

class TVV_lista : public QDialog {
    Q_OBJECT
public:
    explicit TVV_lista(Program& program);

private:
    Program& m_program;
};
