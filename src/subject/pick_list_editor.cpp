#include "subject/pick_list_editor.h"

#include "app/program.h"

TVV_lista::TVV_lista(Program& program)
    : m_program(program)
{
    setObjectName(QStringLiteral("VV_lista"));
    setWindowTitle(QStringLiteral(""));
}
