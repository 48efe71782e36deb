#pragma once
// One subject's course over several examinations on one page: the printed
// report's circle diagram with the dominance/love point of each
// examination, arrows from each to the next, each point labelled with its
// number and examination date, and a table of the examinations below.
// Pure painting on any QPainter, laid out like the printed report.
#include "record/exam_record.h"
#include "record/personal_data.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class QPainter;
struct ArchiveContent;

// One examination as the course shows it.
struct CourseExam {
    QString file; // the path it was read from
    PersonalData personal; // lines 1 to 6 as stored (the examination date as line 3 holds it)
    SlotScores scores; // octant scores, dominance and love
    bool dateUnreadable = false; // its date cannot be read: placed last, not in order
};

struct CoursePage {
    std::vector<CourseExam> exams; // in the order of the course
    QFont font;                    // the report's font
};

// The examination of an archive file, scored as the printed report scores
// it. The record must hold the item bank.
CourseExam courseExam(ExamRecord& record, const QString& file, const ArchiveContent& content);

// The course's order: by examination date; equal dates in the listing's
// order of the file names, and the examinations whose date cannot be read
// after all the others, in that order too, marked dateUnreadable.
void orderCourse(std::vector<CourseExam>& exams);

// The text a point is labelled with: its number in the course and its date,
// or that its date cannot be read.
QString coursePointLabel(int index, const CourseExam& exam);

// Where examination `index`'s point lies, in device units, on a page of
// `pageWidth` device units (the printed report's point).
QPoint coursePoint(const CourseExam& exam, int pageWidth);

// Paints the page onto a page `pageWidth` device units wide, its top-left
// corner at the painter's origin. A page too narrow for the report gets
// nothing. Each point's label goes where it covers no other text and no
// point (placeLabel: beside the point, else further off with
// a thin dashed grey leader line); with no room anywhere it is the number
// alone, or left out. The table takes as many rows as fit above the
// bottom margin (30 in 8 pt); a note under it says what is left out.
void paintCoursePage(QPainter& painter, int pageWidth, const CoursePage& page);
