#pragma once
// The eight octants as the interpretation texts know them: button caption,
// hint, text file, window caption and the segment letters whose items an
// answer listing shows.
#include "record/exam_record.h"

#include <QString>
#include <QStringList>

struct OctantText {
    QString button;      // "AP" ... "IH" ... "NO"
    QString hint;        // the personality style it stands for
    QString fileName;    // in the texts folder: "ap.txt" ...
    QString caption;     // the text window's caption: "Értelmezés: AP-11" ...
    char first = 0;      // the listed segments, first letter first
    char second = 0;
};

// Octants in the order AP, BC, DE, FG, HI, JK, LM, NO.
const OctantText& octantText(int octant);

// The answer listing of one octant for a slot: one line per item of the two
// segments, in questionnaire order: the letter, the answer in 8 characters
// (": igen  ", ": nem   ", ": semmi ", or ": " and another code's digits
// padded with blanks), then the item's text.
QStringList answerListing(const ExamRecord& record, ExamSlot slot, char first, char second);
// "Saját vizsgálat. Kérdéscsoport: a,p" or "Vendég vizsgálat. ...".
QString answerListingCaption(ExamSlot slot, char first, char second);

// The file the answer listing is written to and shown from.
inline const QString AnswerListingFile = QStringLiteral("provi.txt");
