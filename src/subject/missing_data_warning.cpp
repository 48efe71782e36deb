#include "subject/missing_data_warning.h"

#include "app/program.h"

Tfigyelm::Tfigyelm(Program& program)
    : m_program(program)
{
    setObjectName(QStringLiteral("figyelm"));
    setWindowTitle(QStringLiteral("Hiányzó szem. adatok!!!"));
}
