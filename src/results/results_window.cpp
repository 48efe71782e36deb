#include "results/results_window.h"

#include "app/program.h"

#include <QLineEdit>

TForm3::TForm3(Program& program)
    : m_program(program)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Ormix eredmények"));
    QLineEdit** fields[] = { &Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6 };
    for (int i = 0; i < 6; ++i) {
        *fields[i] = new QLineEdit(this);
        (*fields[i])->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    }
}

void TForm3::showSlotScores(ExamSlot)
{
}
