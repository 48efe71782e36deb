#include "state/program_state.h"

#include "common/window_fonts.h"

#include <utility>

ProgramState::ProgramState(Platform& platform_, InstallPaths paths_)
    : platform(platform_)
    , paths(std::move(paths_))
{
}

const QFont& ProgramState::printerFont() const
{
    if (!m_printerFont)
        m_printerFont = initialReportFont();
    return *m_printerFont;
}

void ProgramState::resetSlot(ExamSlot slot)
{
    ::resetSlot(record, slot);
    if (slot == ExamSlot::Own)
        m_ownUnsaved = false;
    emit slotReset(slot);
}
