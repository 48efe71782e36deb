/*
 * Checks a file's bytes against the written archive format, reporting only the first fault found,
 * and turns that fault into Hungarian text for the examiner or English text for the tools. It also
 * counts the items answered 0 or 1, in read content or in a record slot, and builds the
 * incomplete-answers line and the malformed-file messages from those counts.
 */
#include "record/archive_check.h"

#include <algorithm>

ArchiveFault archiveFault(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return { ArchiveFault::Empty, 0 };
    // The lines as the reader cuts them, each with the end it has.
    qsizetype lines = 0;
    // A 1-based line number; 0 means every line so far ended with CR LF.
    qsizetype firstBadEnd = 0;
    qsizetype start = 0;
    QByteArrayView answers;
    while (start < bytes.size()) {
        qsizetype end = start;
        // A lone CR and a lone LF each end a line as well.
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        ++lines;
        if (lines == ArchiveLineCount)
            answers = bytes.sliced(start, end - start);
        const bool crLf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
        if (!crLf && firstBadEnd == 0)
            firstBadEnd = lines;
        // CR LF is skipped as a pair and any other end as one byte, so "\r\r\n" counts as two
        // lines. A CR LF at the very end starts no empty ninth line.
        start = end + (crLf ? 2 : 1);
    }
    // The line count is checked first, so a 9-line file reports LineCount even when an earlier
    // line also ends badly.
    if (lines != ArchiveLineCount)
        return { ArchiveFault::LineCount, lines };
    if (firstBadEnd != 0)
        return { ArchiveFault::LineEnd, firstBadEnd };
    if (answers.size() != ItemCount)
        return { ArchiveFault::AnswerLength, answers.size() };
    const auto odd = std::find_if(answers.begin(), answers.end(), [](char c) { return c < '0' || c > '2'; });
    if (odd != answers.end())
        return { ArchiveFault::AnswerCharacter, qsizetype(odd - answers.begin()) + 1 };
    return {};
}

namespace {

// Each kind's text for the examiner and for the tools, in the order of
// ArchiveFault::Kind; "%1" stands for its count.
struct FaultTexts {
    const char* hungarian;
    const char* english;
};
// Indexed by ArchiveFault::Kind, so the rows must keep the enum's order; row 0 is None.
constexpr FaultTexts Texts[] = {
    { "", "" },
    { "a fájl üres", "empty file" },
    { "8 sor helyett %1 sor van benne", "%1 lines instead of 8" },
    { "a %1. sor vége nem CR LF", "line %1 does not end with CR LF" },
    { "a 8. sorban 128 helyett %1 karakter van", "line 8 holds %1 characters instead of 128" },
    { "a 8. sor %1. karaktere nem 0, 1 vagy 2", "character %1 of line 8 is not 0, 1 or 2" },
};

QString faultText(const ArchiveFault& fault, const char* FaultTexts::*language)
{
    const QString text = QString::fromUtf8(Texts[fault.kind].*language);
    // Only texts with a placeholder go through arg, so the empty-file text comes back unchanged.
    return text.contains(QLatin1String("%1")) ? text.arg(fault.count) : text;
}

} // namespace

QString archiveFaultText(const ArchiveFault& fault)
{
    return faultText(fault, &FaultTexts::hungarian);
}

QString archiveFaultReason(const ArchiveFault& fault)
{
    return faultText(fault, &FaultTexts::english);
}

int answeredItems(const ArchiveContent& content)
{
    return int(std::count_if(content.answers.begin(), content.answers.end(),
                             [](std::uint8_t answer) { return answer == AnswerFalse || answer == AnswerTrue; }));
}

int slotAnsweredItems(const ExamRecord& record, ExamSlot slot)
{
    const auto& items = record.items[std::size_t(slotIndex(slot))];
    return int(std::count_if(items.begin(), items.end(), [](const ItemRecord& item) {
        return item.answer == AnswerFalse || item.answer == AnswerTrue;
    }));
}

QString slotIncompleteLine(const ExamRecord& record, ExamSlot slot, bool fileRead)
{
    if (slot == ExamSlot::Own && record.scoreSource == ScoreSourceManual)
        return {};
    const int answered = slotAnsweredItems(record, slot);
    // A file read with nothing answered still gives "hiányos: 0/128 válasz"; only a slot with no
    // file read and no answers stays silent.
    if (answered >= ItemCount || (answered == 0 && !fileRead))
        return {};
    return incompleteAnswersText(answered);
}

QString incompleteAnswersText(int answered)
{
    return QStringLiteral("hiányos: %1/%2 válasz").arg(answered).arg(ItemCount);
}

QString malformedArchiveMessage(const QString& shownPath, const ArchiveFault& fault, int answered)
{
    // Path and fault text fill %1 and %2 in one pass, so a path holding "%3" is not substituted
    // again.
    return QStringLiteral("ORMIX: %1 nem szabályos archív fájl: %2. Az eredmény %3/%4 válaszon alapul.")
        .arg(shownPath, archiveFaultText(fault))
        .arg(answered)
        .arg(ItemCount);
}

QString malformedArchiveWarning(const QString& shownPath, QByteArrayView bytes)
{
    const ArchiveFault fault = archiveFault(bytes);
    if (!fault)
        return {};
    return QStringLiteral("%1: warning: not a well-formed archive file (%2); scored as read")
        .arg(shownPath, archiveFaultReason(fault));
}
