#include "results/interpretation_window.h"

#include "app/program.h"

TIrod::TIrod(Program& program)
    : m_program(program)
{
    setObjectName(QStringLiteral("Irod"));
    setWindowTitle(QStringLiteral("Értelmezés"));
}
