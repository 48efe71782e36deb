#pragma once
// The results window: both examinations' scores and circle diagrams.
#include "record/exam_record.h"

#include <QDialog>

class Program;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(Program& program);

    // Shows a slot's segment counts and indices from the record in its labels.
    void showSlotScores(ExamSlot slot);

private:
    Program& m_program;
};
