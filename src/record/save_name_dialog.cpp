/*
 * Sets up the save dialog's object name and window title, and keeps the program by reference.
 */
#include "record/save_name_dialog.h"

#include "app/program.h"

TCsatMentForm::TCsatMentForm(Program& program)
    : m_program(program)
{
    setObjectName(QStringLiteral("CsatMentForm"));
    setWindowTitle(QStringLiteral("Ormix vizsgálat mentése"));
}
