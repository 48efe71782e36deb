/*
 * Names and titles the dialog and keeps a reference to the program.
 */
#include "record/overwrite_dialog.h"

#include "app/program.h"

TFelulIrForm::TFelulIrForm(Program& program)
    : m_program(program)
{
    setObjectName(QStringLiteral("FelulIrForm"));
    setWindowTitle(QStringLiteral("Valóban . . ."));
}
