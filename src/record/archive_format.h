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
    // Lines 1 to 7 (the code is not in an archive file: it stays empty).
    PersonalData personal;
    // Line 7 as the file stores it, for the research table; writing takes
    // personal.sex.
    QString storedSexLine;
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

// Reads and decodes a whole archive file; throws InOutError ("File not
// found", "File access denied", ...) before anything else happens.
ArchiveContent readArchiveFile(const QString& path);

// The file's answers into the slot's items; the other slot stays.
void storeArchiveAnswers(ExamRecord& record, const ArchiveContent& content, ExamSlot slot);
// The Own items' answers into the content's answer line.
void takeOwnAnswers(const ExamRecord& record, ArchiveContent& content);

// The subject's code of an archive file: its name without the folder, cut
// before the first '.' (the whole name when it has none).
QString archiveCode(const QString& path);
