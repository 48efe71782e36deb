#pragma once
// Whether a file's bytes are an archive file as the program writes it:
// exactly 8 lines, each ended by CR LF, and a line 8 of 128 answers, each
// '0', '1' or '2'. The reader takes any file all the same (stored files rely
// on it); this only says what a result read from one rests on.
#include "record/archive_format.h"

#include <QByteArrayView>
#include <QString>

struct ArchiveFault {
    enum Kind {
        None,
        Empty,           // no byte at all
        LineCount,       // `count` lines instead of 8
        LineEnd,         // line `count` does not end with CR LF
        AnswerLength,    // line 8 holds `count` characters instead of 128
        AnswerCharacter, // character `count` of line 8 is no '0', '1' or '2'
    };
    Kind kind = None;
    qsizetype count = 0;

    explicit operator bool() const { return kind != None; }
};

// The first thing that makes the bytes no well-formed archive file; None
// when they are one.
ArchiveFault archiveFault(QByteArrayView bytes);

// What is wrong, for the examiner: "a fájl üres", "8 sor helyett 9 sor van
// benne", ...
QString archiveFaultText(const ArchiveFault& fault);
// The same for the tools' standard error, in their language: "empty file",
// "9 lines instead of 8", ...
QString archiveFaultReason(const ArchiveFault& fault);

// Items answered "igaz" or "nem igaz" (0 or 1) among the 128.
int answeredItems(const ArchiveContent& content);

// Items of a slot of the record answered 0 or 1.
int slotAnsweredItems(const ExamRecord& record, ExamSlot slot);

// The line that tells how many answers a result rests on when it has fewer
// than 128: "hiányos: 58/128 válasz".
QString incompleteAnswersText(int answered);
// The same for a slot of the record: empty when it rests on all 128
// answers, when it holds no examination (nothing answered and no file read
// into it), and for Own scores typed by hand, which rest on no answers.
QString slotIncompleteLine(const ExamRecord& record, ExamSlot slot, bool fileRead);

// The examiner's message after a file that is no well-formed archive was
// opened: the file, what is wrong with it, and the answers its result rests on.
QString malformedArchiveMessage(const QString& shownPath, const ArchiveFault& fault, int answered);

// The tools' warning for a file scored as read although it is no
// well-formed archive: "FILE: warning: not a well-formed archive file
// (REASON); scored as read". Empty for a well-formed one.
QString malformedArchiveWarning(const QString& shownPath, QByteArrayView bytes);
