#include "app/exam_recovery.h"

#include "app/application.h"
#include "app/archive_commands.h"
#include "common/platform.h"
#include "common/reported.h"
#include "common/file_writer.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <utility>

ExamRecovery::ExamRecovery(ProgramState& state, std::function<QWidget*()> dialogParent,
                           std::function<bool()> subjectAnswering)
    : m_program(state)
    , m_dialogParent(std::move(dialogParent))
    , m_subjectAnswering(std::move(subjectAnswering))
    , m_state(state.paths().recoveryFile())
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

bool ExamRecovery::discardConfirmed()
{
    return !m_program.ownUnsaved()
        || m_program.platform().askYesNo(m_dialogParent(), OrmixApplication::title(),
                                       QStringLiteral("ORMIX: A folyamatban lévő vizsgálat nincs mentve. Eldobja?"));
}

bool ExamRecovery::newExaminationConfirmed()
{
    if (!discardConfirmed())
        return false;
    m_state.discarded();
    return true;
}

void ExamRecovery::ended()
{
    m_state.discarded();
}

void ExamRecovery::questionnaireClosed()
{
    tellFailure();
}

void ExamRecovery::keep()
{
    if (!m_state.inProgress())
        return;
    const ExamRecord& record = m_program.record();
    const int item = std::clamp<int>(record.currentItem, 1, ItemCount);
    m_state.keep(formatRecovery(m_program.ownArchiveContent(), item, m_program.recordedPersonal().code));
    // Nothing is shown to the subject: the examiner is told when the
    // questionnaire closes.
    if (m_subjectAnswering())
        return;
    tellFailure();
}

void ExamRecovery::tellFailure()
{
    // Not while the subject answers: the examiner may wait for the disk.
    m_state.waitUntilSynced();
    const QString reason = m_state.failureToReport();
    if (!reason.isEmpty())
        m_program.platform().showError(
            OrmixApplication::title(),
            QStringLiteral("ORMIX: A folyamatban lévő vizsgálat biztonsági mentése nem sikerült: ") + reason);
}

void ExamRecovery::offerResume()
{
    // A link that leads nowhere is in the way too.
    const auto present = [](const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); };
    const QString path = m_state.path();
    if (!present(path) && !present(m_state.freshPath()))
        return;
    RecoveryContent content;
    try {
        content = readKeptExamination(path, m_state.freshPath());
    } catch (const RuntimeError& error) {
        // What cannot be read is the recovery file, or the fresh copy alone.
        offerSetAside(present(path) ? path : m_state.freshPath(), error.message());
        return;
    }
    try {
        const QString question = QStringLiteral("ORMIX: Befejezetlen vizsgálat maradt: %1, %2, %3/128 kérdés. Folytatja?")
                                     .arg(content.archive.personal.name, content.archive.personal.topic)
                                     .arg(answeredCount(content.archive));
        if (!m_program.platform().askYesNo(m_dialogParent(), OrmixApplication::title(), question)) {
            putAway(content);
            return;
        }
        m_program.setScoreSource(ScoreSourceAuto);
        loadArchive(m_program, path, content.archive, ExamSlot::Own);
    } catch (const RuntimeError& error) {
        // Whatever could not be read or put away stays as it was.
        m_state.block(error.message());
        throw;
    }
    m_program.setCurrentItem(content.currentItem);
    m_program.setScoreSource(ScoreSourceAuto);
    m_state.resumed();
    m_program.markOwnResumed();
    emit m_program.captionChanged(QStringLiteral("folytatás: ") + m_program.recordedPersonal().name);
    keep(); // the review in the personal data dialog may have changed it
}

void ExamRecovery::offerSetAside(const QString& path, const QString& reason)
{
    const QString question = QStringLiteral("ORMIX: A befejezetlen vizsgálat fájlja nem olvasható (%1). Félreteszi?").arg(reason);
    if (m_program.platform().askYesNo(m_dialogParent(), OrmixApplication::title(), question)) {
        // Its bytes are kept under a name of their own, beside it.
        renameWithoutReplacing(path, m_program.paths().file(setAsideName(QDateTime::currentDateTime())));
        return;
    }
    // It stays where it is: no examination of this run is written over it.
    m_state.block(reason);
}

void ExamRecovery::putAway(const RecoveryContent& content)
{
    const QStringList names = proposedArchiveNames(*content.archive.code);
    const QByteArray bytes = formatArchive(content.archive);
    QString target;
    // The next free name at the moment of the move: a name another copy
    // took meanwhile is never written over, the next one is tried.
    for (;;) {
        std::array<bool, ProposedNameCount> taken {};
        for (int i = 0; i < ProposedNameCount; ++i)
            taken[i] = QFileInfo::exists(m_program.paths().archiveFile(names.at(i)));
        const int index = freeProposedName(taken);
        target = m_program.paths().archiveFile(names.at(index < 0 ? ProposedNameCount - 1 : index));
        if (index < 0)
            throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(target)));
        try {
            writeFileBytes(target, bytes, FileErrorStyle::Stream, WriteMode::CreateNew);
            break;
        } catch (const NameTakenError&) {
        }
    }
    m_state.putAway();
    m_program.platform().showMessage(m_dialogParent(), OrmixApplication::title(),
                                   QStringLiteral("ORMIX: A befejezetlen vizsgálat mentve: ") + nativePath(target));
}
