#include "scoring/manual_entry_dialog.h"

#include "app/program.h"

TKezi_be::TKezi_be(Program& program)
    : m_program(program)
{
    setObjectName(QStringLiteral("Kezi_be"));
    setWindowTitle(QStringLiteral("Kézi adatbevitel"));
}
