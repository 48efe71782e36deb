#include "app/exam_recovery.h"

#include "app/application.h"
#include "app/main_window.h"
#include "app/platform.h"
#include "app/program.h"
#include "common/reported.h"
#include "app/archive_commands.h"
#include "common/text_file.h"

#include <QFileInfo>
#include <algorithm>

ExamRecovery::ExamRecovery(Program& program)
    : m_program(program)
    , m_state(program.paths.recoveryFile())
{
}

void ExamRecovery::answerRecorded()
{
    m_state.answerRecorded();
    keep();
}

void ExamRecovery::stepped()
{
    keep();
}

void ExamRecovery::personalDataClosed()
{
    keep();
}

void ExamRecovery::manualEntryDone()
{
    keep();
}

void ExamRecovery::saved()
{
    m_state.saved();
}

void ExamRecovery::replaced()
{
    m_state.replaced();
}

bool ExamRecovery::newExaminationConfirmed()
{
    if (m_state.inProgress()
        && !m_program.platform.askYesNo(m_program.mainWindow.get(), OrmixApplication::title(),
                                        QStringLiteral("ORMIX: A folyamatban lévő vizsgálat nincs mentve. Eldobja?")))
        return false;
    m_state.discarded();
    return true;
}

void ExamRecovery::ended()
{
    m_state.discarded();
}

void ExamRecovery::keep()
{
    if (!m_state.inProgress() || !m_program.personalData)
        return;
    const ExamRecord& record = m_program.record;
    const int item = std::clamp<int>(record.currentItem, 1, ItemCount);
    const QString failure
        = m_state.keep(formatRecovery(ownArchiveContent(m_program), item, record.personal.code));
    // Told once; the subject goes on answering.
    if (!failure.isEmpty())
        reportFailure(failure);
}

void ExamRecovery::offerResume()
{
    const QString path = m_state.path();
    if (!QFileInfo::exists(path))
        return;
    RecoveryContent content;
    try {
        content = readRecoveryFile(path);
        const QString question = QStringLiteral("ORMIX: Befejezetlen vizsgálat maradt: %1, %2, %3/128 kérdés. Folytatja?")
                                     .arg(content.archive.personal.name, content.archive.personal.topic)
                                     .arg(answeredCount(content.archive));
        if (!m_program.platform.askYesNo(m_program.mainWindow.get(), OrmixApplication::title(), question)) {
            putAway(content);
            return;
        }
        m_program.record.scoreSource = ScoreSourceAuto;
        loadArchive(m_program, path, content.archive, ExamSlot::Own);
    } catch (const RuntimeError& error) {
        // Whatever could not be read or put away stays as it was.
        m_state.block(error.message());
        throw;
    }
    ExamRecord& record = m_program.record;
    record.currentItem = std::uint8_t(content.currentItem);
    record.scoreSource = ScoreSourceAuto;
    m_state.resumed();
    if (m_program.mainWindow)
        m_program.mainWindow->setWindowTitle(QStringLiteral("folytatás: ") + record.personal.name);
    keep(); // the review in the personal data dialog may have changed it
}

void ExamRecovery::putAway(const RecoveryContent& content)
{
    const QStringList names = proposedArchiveNames(*content.archive.code);
    std::array<bool, ProposedNameCount> taken {};
    for (int i = 0; i < ProposedNameCount; ++i)
        taken[i] = QFileInfo::exists(m_program.paths.archiveFile(names.at(i)));
    const int index = freeProposedName(taken);
    const QString target = m_program.paths.archiveFile(names.at(index < 0 ? ProposedNameCount - 1 : index));
    if (index < 0)
        throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(target)));
    writeFileBytes(target, formatArchive(content.archive), FileErrorStyle::Stream);
    m_state.putAway();
    m_program.platform.showMessage(m_program.mainWindow.get(), OrmixApplication::title(),
                                   QStringLiteral("ORMIX: A befejezetlen vizsgálat mentve: ") + nativePath(target));
}
