#pragma once
// The archive file as bytes: 8 lines of Windows-1250 text ending with CR LF,
// the personal data in lines 1 to 7 and one digit per answer in line 8.
// The subject's code is not inside the file: it is the file's name.
#include "record/exam_record.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

constexpr int ArchiveLineCount = 8;

struct ArchiveContent {
    QString name;      // line 1
    QString birthDate; // line 2
    QString examDate;  // line 3
    QString examiner;  // line 4
    QString education; // line 5
    QString topic;     // line 6
    QString sexLine;   // line 7 as stored: "1" male, "0" female, "2" neither
    // Line 8: '0'..'9' give 0..9, any other character 0, items past its end AnswerNone.
    std::array<std::uint8_t, ItemCount> answers{};
    // Only a file that carries its code (the recovery file) sets this; an
    // archive's code is its name.
    std::optional<QString> code;
};

// Decodes a whole archive file. Lines end at CR LF, LF or CR; missing lines
// read as empty and nothing after line 8 matters.
ArchiveContent parseArchive(const QByteArray& bytes);
// The file's bytes: exactly 8 lines, each ended by CR LF. Throws
// RuntimeError for a text holding CR or LF, which would break the 8 lines.
QByteArray formatArchive(const ArchiveContent& content);

// Line 7 from the sex radio buttons: "2", replaced by "1" when "férfi" is
// selected and by "0" when "nő" is.
QString sexLineFor(bool male, bool female);
// Line 7 read back into the radio buttons: '1' first selects "férfi", '0'
// selects "nő", anything else leaves them (the reset before reading has
// selected "férfi").
void applySexLine(const QString& sexLine, bool& male, bool& female);

// Reads and decodes a whole archive file; throws InOutError ("File not
// found", "File access denied", ...) before anything else happens.
ArchiveContent readArchiveFile(const QString& path);

// The answers' way through answerBuffer: the file's answers into positions
// 1..128 (Own) or 129..256 (Guest), then into the slot's items.
void storeArchiveAnswers(ExamRecord& record, const ArchiveContent& content, ExamSlot slot);
// The Own answers into answerBuffer 1..128, and from there into the content.
void takeOwnAnswers(ExamRecord& record, ArchiveContent& content);

// The subject's code of an archive file: its name without the folder, cut
// before the first '.' (the whole name when it has none).
QString archiveCode(const QString& path);
