#include "questionnaire/questionnaire_window.h"

#include "app/program.h"
#include "questionnaire/item_bank.h"

TForm1::TForm1(Program& program)
    : m_program(program)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Itt lesz a szubj./obj. expozíciós kérdés"));
    FillItemBank(m_program.record);
}
