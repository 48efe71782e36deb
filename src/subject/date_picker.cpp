#include "subject/date_picker.h"

#include "app/program.h"

TKalendForm::TKalendForm(Program& program)
    : m_program(program)
{
    setObjectName(QStringLiteral("KalendForm"));
    setWindowTitle(QStringLiteral("ORMIX vizsgálat időpontja"));
}
