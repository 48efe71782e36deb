#pragma once
// The results window: both examinations' scores and circle diagrams.
#include "record/exam_record.h"

#include <QDialog>

class Program;
class QLineEdit;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(Program& program);

    // Shows a slot's segment counts and indices from the record in its labels.
    void showSlotScores(ExamSlot slot);

    // The name, archive-file and topic fields of the two halves (Edit1..Edit6).
    QLineEdit* ownNameField() const { return Edit1; }
    QLineEdit* guestNameField() const { return Edit2; }
    QLineEdit* ownFileField() const { return Edit3; }
    QLineEdit* guestFileField() const { return Edit4; }
    QLineEdit* ownTopicField() const { return Edit5; }
    QLineEdit* guestTopicField() const { return Edit6; }

private:
    Program& m_program;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
};
