/*
 * Implements ProgramState's operations. Each one writes the examination record or a program-wide
 * field, sets or clears the Own unsaved flag where the examination itself changes, and then emits
 * its change signal if it has one. The record's slot-level work is done by free functions
 * (resetSlot, storeArchiveAnswers, takeOwnAnswers) that are given m_record.
 */
#include "state/program_state.h"

#include "common/window_fonts.h"

#include <utility>

ProgramState::ProgramState(Platform& platform, InstallPaths paths, WindowRequests& requests)
    : m_platform(platform)
    , m_paths(std::move(paths))
    , m_requests(requests)
{
}

const QFont& ProgramState::printerFont() const
{
    // The font is looked up on first use and cached in the mutable optional, so this const getter
    // can fill it; once setPrinterFont has stored a font, no lookup happens.
    if (!m_printerFont)
        m_printerFont = initialReportFont();
    return *m_printerFont;
}

void ProgramState::resetSlot(ExamSlot slot)
{
    ::resetSlot(m_record, slot);
    if (slot == ExamSlot::Own)
        m_ownUnsaved = false;
    emit slotReset(slot);
}

void ProgramState::loadSlot(ExamSlot slot, const QString& path, const ArchiveContent& content)
{
    if (slot == ExamSlot::Own) {
        // The texts of lines 1 to 6; the code and the sex come when the
        // personal data dialog closes.
        PersonalData personal = content.personal;
        // The code and the sex are taken from the record as the reset left them, so the archive's
        // own code and sex are dropped.
        personal.code = m_record.personal.code;
        personal.sex = m_record.personal.sex;
        m_record.personal = personal;
    }
    // The signal goes out before the answers are stored, so its receivers see the new personal
    // data but not yet the archive's answers.
    emit slotLoaded(slot, path, content);
    storeArchiveAnswers(m_record, content, slot);
}

ArchiveContent ProgramState::ownArchiveContent() const
{
    ArchiveContent content;
    // The copy starts from the dialog's personal data, then the name and both dates are
    // overwritten with the record's, so those three come from recordedPersonal and the rest from
    // dialogPersonal.
    content.personal = m_dialogPersonal;
    content.personal.name = m_record.personal.name;
    content.personal.birthDate = m_record.personal.birthDate;
    content.personal.examDate = m_record.personal.examDate;
    takeOwnAnswers(m_record, content);
    return content;
}

void ProgramState::markOwnSaved(const QString& path)
{
    m_ownUnsaved = false;
    emit ownArchiveWritten(path);
}

void ProgramState::setItems(const std::array<std::array<ItemRecord, ItemCount>, 2>& items)
{
    m_record.items = items;
}

void ProgramState::recordAnswer(int n, std::uint8_t answer)
{
    m_record.item(ExamSlot::Own, n).answer = answer;
    m_ownUnsaved = true;
}

void ProgramState::setCurrentItem(int n)
{
    m_record.currentItem = std::uint8_t(n);
}

void ProgramState::setScoreSource(const QString& source)
{
    m_record.scoreSource = source;
    // Only the manual source marks the examination unsaved; any other source leaves the flag as it
    // was, because it is never cleared here.
    if (source == ScoreSourceManual)
        m_ownUnsaved = true;
}

void ProgramState::setScores(const std::array<SlotScores, 2>& scores)
{
    m_record.scores = scores;
    emit scoresChanged();
}

void ProgramState::setOwnScoresByHand(const SlotScores& scores, bool complete)
{
    m_record.scoresOf(ExamSlot::Own) = scores;
    // An incomplete entry still stores the scores taken so far, but emits nothing.
    if (complete)
        emit indicesChanged(ExamSlot::Own);
}

void ProgramState::setRecordedPersonal(const PersonalData& personal, bool typed)
{
    m_record.personal = personal;
    if (typed)
        m_ownUnsaved = true;
    emit topicChanged(personal.topic);
}

void ProgramState::setRecordedSex(Sex sex)
{
    m_record.personal.sex = sex;
}

void ProgramState::setDialogPersonal(const PersonalData& personal)
{
    m_dialogPersonal = personal;
}

void ProgramState::setManualField(int octant, const QString& text)
{
    m_manualFields[std::size_t(octant)] = text;
}
