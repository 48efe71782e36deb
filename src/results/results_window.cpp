#include "results/results_window.h"

#include "app/program.h"

TForm3::TForm3(Program& program)
    : m_program(program)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Ormix eredmények"));
}

void TForm3::showSlotScores(ExamSlot)
{
}
