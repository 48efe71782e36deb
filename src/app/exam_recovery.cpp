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
    : m_state(state)
    , m_dialogParent(std::move(dialogParent))
    , m_subjectAnswering(std::move(subjectAnswering))
    , m_recoveryFiles(state.paths().recoveryFile())
{
}

void ExamRecovery::answerRecorded()
{
    m_recoveryFiles.answerRecorded();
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
    m_recoveryFiles.saved();
}

void ExamRecovery::replaced()
{
    m_recoveryFiles.replaced();
}

bool ExamRecovery::discardConfirmed()
{
    return !m_state.ownUnsaved()
        || m_state.platform().askYesNo(m_dialogParent(), OrmixApplication::title(),
                                       QStringLiteral("ORMIX: A folyamatban lévő vizsgálat nincs mentve. Eldobja?"),
                                       Platform::Preset::No);
}

bool ExamRecovery::newExaminationConfirmed()
{
    if (!discardConfirmed())
        return false;
    m_recoveryFiles.discarded();
    return true;
}

void ExamRecovery::ended()
{
    m_recoveryFiles.discarded();
}

void ExamRecovery::questionnaireClosed()
{
    tellFailure();
}

void ExamRecovery::keep()
{
    if (!m_recoveryFiles.inProgress())
        return;
    const ExamRecord& record = m_state.record();
    const int item = std::clamp<int>(record.currentItem, 1, ItemCount);
    m_recoveryFiles.keep(formatRecovery(m_state.ownArchiveContent(), item, m_state.recordedPersonal().code));
    // Nothing is shown to the subject: the examiner is told when the
    // questionnaire closes.
    if (m_subjectAnswering())
        return;
    tellFailure();
}

void ExamRecovery::tellFailure()
{
    // Not while the subject answers: the examiner may wait for the disk.
    m_recoveryFiles.waitUntilSynced();
    const QString reason = m_recoveryFiles.failureToReport();
    if (!reason.isEmpty())
        m_state.platform().showError(
            OrmixApplication::title(),
            QStringLiteral("ORMIX: A folyamatban lévő vizsgálat biztonsági mentése nem sikerült: ") + reason);
}

namespace {

// The examination as the examiner knows it: "Harmadik Hugó („Milyen a
// házastársam?”), 5/128 válasz".
QString described(const RecoveryContent& content)
{
    const PersonalData& personal = content.archive.personal;
    QString who = personal.name.trimmed();
    if (who.isEmpty())
        who = content.archive.code.value_or(QString()).trimmed();
    if (who.isEmpty())
        who = QStringLiteral("név nélkül");
    const QString topic = personal.topic.trimmed();
    if (!topic.isEmpty())
        who += QStringLiteral(" („%1”)").arg(topic);
    return QStringLiteral("%1, %2/128 válasz").arg(who).arg(answeredCount(content.archive));
}

// What stands where the file should be, in the examiner's words.
QString notAFileWords(const QString& reason)
{
    if (reason == QLatin1String("link"))
        return QStringLiteral("szimbolikus link");
    if (reason == QLatin1String("folder"))
        return QStringLiteral("mappa");
    if (reason == QLatin1String("FIFO"))
        return QStringLiteral("FIFO (csővezeték)");
    return QStringLiteral("nem közönséges fájl");
}

} // namespace

void ExamRecovery::offerResume()
{
    KeptExamination kept = findKeptExamination(m_recoveryFiles.path(), m_recoveryFiles.freshPath());
    try {
        // A link or anything else that is no file of ours is moved out of
        // the way unopened: what a link leads to is never read nor written.
        for (KeptFile* file : { &kept.synced, &kept.fresh }) {
            if (file->found != KeptFile::Found::NotAFile)
                continue;
            const QString aside = setAside(file->path);
            tell(QStringLiteral("ORMIX: A befejezetlen vizsgálat fájlja helyén %1 állt: %2. A program nem olvasta be, "
                                "és nem nyúlt ahhoz, amire mutat; félretéve: %3")
                     .arg(notAFileWords(file->reason), nativePath(file->path), nativePath(aside)));
            file->found = KeptFile::Found::Missing;
        }
        const KeptFile* offered = kept.offered();
        if (!offered) {
            offerSetAside(kept);
            return;
        }
        // A spoilt file beside a whole one keeps its bytes under a name of
        // its own; the whole one is offered.
        for (const KeptFile* file : { &kept.synced, &kept.fresh }) {
            if (file->found != KeptFile::Found::Unreadable)
                continue;
            const QString aside = setAside(file->path);
            tell(QStringLiteral("ORMIX: A befejezetlen vizsgálat egyik fájlja nem olvasható (%1), a másik ép. "
                                "A hibás fájl félretéve: %2")
                     .arg(file->reason, nativePath(aside)));
        }
        // Another examination in the other file is never replaced by this one.
        if (const KeptFile* other = kept.foreign()) {
            const QString aside = setAside(other->path);
            tell(QStringLiteral("ORMIX: Két különböző befejezetlen vizsgálat maradt. A korábbi (%1) félretéve: %2")
                     .arg(described(*other->content), nativePath(aside)));
        }
    } catch (const RuntimeError& error) {
        // What could not be moved stays, and nothing of this run goes there.
        m_recoveryFiles.block(error.message());
        throw;
    }
    offer(*kept.offered()->content, kept.highestSequence());
}

void ExamRecovery::offer(const RecoveryContent& content, std::uint64_t sequence)
{
    try {
        const QString question = QStringLiteral("ORMIX: Befejezetlen vizsgálat maradt: %1. Folytatja?").arg(described(content));
        if (!m_state.platform().askYesNo(m_dialogParent(), OrmixApplication::title(), question)) {
            putAway(content);
            return;
        }
        m_state.setScoreSource(ScoreSourceAuto);
        loadArchive(m_state, m_recoveryFiles.path(), content.archive, ExamSlot::Own);
    } catch (const RuntimeError& error) {
        // Whatever could not be read or put away stays as it was.
        m_recoveryFiles.block(error.message());
        throw;
    }
    m_state.setCurrentItem(content.currentItem);
    m_state.setScoreSource(ScoreSourceAuto);
    m_recoveryFiles.resumed(sequence);
    m_state.markOwnResumed();
    emit m_state.captionChanged(QStringLiteral("folytatás: ") + m_state.recordedPersonal().name);
    keep(); // the review in the personal data dialog may have changed it
}

void ExamRecovery::offerSetAside(const KeptExamination& kept)
{
    QStringList unreadable;
    QString reason;
    for (const KeptFile* file : { &kept.synced, &kept.fresh }) {
        if (file->found != KeptFile::Found::Unreadable)
            continue;
        unreadable.append(file->path);
        if (reason.isEmpty())
            reason = file->reason;
    }
    if (unreadable.isEmpty())
        return;
    const QString question = QStringLiteral("ORMIX: A befejezetlen vizsgálat fájlja nem olvasható (%1). Félreteszi?").arg(reason);
    if (m_state.platform().askYesNo(m_dialogParent(), OrmixApplication::title(), question)) {
        // Their bytes are kept under names of their own, beside them.
        for (const QString& path : unreadable)
            setAside(path);
        return;
    }
    // They stay where they are: no examination of this run is written over them.
    m_recoveryFiles.block(reason);
}

QString ExamRecovery::setAside(const QString& path)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (int n = 1;; ++n) {
        const QString target = m_state.paths().file(setAsideName(now, n));
        try {
            renameWithoutReplacing(path, target);
            return target;
        } catch (const NameTakenError&) {
            if (n >= 99)
                throw;
        }
    }
}

void ExamRecovery::tell(const QString& message)
{
    m_state.platform().showMessage(m_dialogParent(), OrmixApplication::title(), message);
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
            taken[i] = QFileInfo::exists(m_state.paths().archiveFile(names.at(i)));
        const int index = freeProposedName(taken);
        target = m_state.paths().archiveFile(names.at(index < 0 ? ProposedNameCount - 1 : index));
        if (index < 0)
            throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(target)));
        try {
            writeFileBytes(target, bytes, FileErrorStyle::Stream, WriteMode::CreateNew);
            break;
        } catch (const NameTakenError&) {
        }
    }
    m_recoveryFiles.putAway();
    m_state.platform().showMessage(m_dialogParent(), OrmixApplication::title(),
                                   QStringLiteral("ORMIX: A befejezetlen vizsgálat mentve: ") + nativePath(target));
}
