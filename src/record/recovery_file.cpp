#include "record/recovery_file.h"

#include "common/errors.h"
#include "common/file_reader.h"
#include "common/file_writer.h"
#include "common/windows1250.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <algorithm>

QByteArray formatRecovery(const ArchiveContent& content, int currentItem, const QString& code)
{
    return formatArchive(content) + joinLines({ QString::number(currentItem), code });
}

std::optional<RecoveryContent> parseRecovery(const QByteArray& bytes)
{
    const QStringList lines = splitLines(decode1250(bytes));
    if (lines.size() <= ArchiveLineCount)
        return std::nullopt;
    bool ok = false;
    const int item = lines.at(ArchiveLineCount).toInt(&ok);
    if (!ok || item < 1 || item > ItemCount)
        return std::nullopt;
    RecoveryContent content;
    content.archive = parseArchive(bytes);
    content.archive.code = lines.value(ArchiveLineCount + 1, QStringLiteral(""));
    content.currentItem = item;
    return content;
}

RecoveryContent readRecoveryFile(const QString& path)
{
    QByteArray bytes;
    try {
        bytes = readFileBytes(path, FileErrorStyle::InOut);
    } catch (const FileRefusedError& error) {
        throw RuntimeError(error.reason());
    }
    const std::optional<RecoveryContent> content = parseRecovery(bytes);
    if (!content)
        throw RuntimeError(bytes.isEmpty() ? QStringLiteral("empty file") : QStringLiteral("incomplete file"));
    return *content;
}

QString setAsideName(const QDateTime& when)
{
    return QStringLiteral("folyamatban-%1.hibas").arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

int answeredCount(const ArchiveContent& content)
{
    return int(std::count_if(content.answers.begin(), content.answers.end(),
                             [](std::uint8_t answer) { return answer != AnswerNone; }));
}

int freeProposedName(const std::array<bool, ProposedNameCount>& taken)
{
    const int proposed = preselectedName(taken);
    if (!taken[proposed])
        return proposed;
    const auto free = std::find(taken.begin(), taken.end(), false);
    return free == taken.end() ? -1 : int(free - taken.begin());
}

RecoveryContent readKeptExamination(const QString& path, const QString& freshPath)
{
    std::optional<RecoveryContent> fresh;
    try {
        fresh = readRecoveryFile(freshPath);
    } catch (const RuntimeError&) {
        // Missing, or spoilt by a power cut: the synced file holds it.
    }
    RecoveryContent synced;
    try {
        synced = readRecoveryFile(path);
    } catch (const RuntimeError&) {
        if (fresh)
            return *fresh;
        throw;
    }
    if (fresh && answeredCount(fresh->archive) >= answeredCount(synced.archive))
        return *fresh;
    return synced;
}

RecoveryState::RecoveryState(QString path)
    : m_path(std::move(path))
    , m_freshPath(QFileInfo(m_path).path() + QLatin1Char('/') + QFileInfo(m_path).completeBaseName()
                  + QStringLiteral(".friss"))
    , m_syncer(std::make_unique<FileSyncer>(m_path))
{
}

void RecoveryState::keep(const QByteArray& bytes)
{
    if (!m_inProgress || !m_blocked.isEmpty())
        return;
    try {
        // Written while the subject answers: the cache outlives a crash of
        // the program at once; the disk is waited for on the syncer's
        // thread, not here.
        writeFileBytes(m_freshPath, bytes, FileErrorStyle::InOut, WriteMode::ReplaceUnsynced);
        m_freshFailure.clear();
    } catch (const RuntimeError& error) {
        m_freshFailure = error.message();
    }
    m_owned = true;
    m_syncer->request(bytes);
}

QString RecoveryState::failure() const
{
    if (!m_inProgress)
        return {};
    if (!m_blocked.isEmpty())
        return m_blocked;
    const QString synced = m_syncer->failure();
    return synced.isEmpty() ? m_freshFailure : synced;
}

QString RecoveryState::failureToReport()
{
    const QString reason = failure();
    const unsigned long successes = m_syncer->successes();
    if (reason.isEmpty() || (m_failureReported && successes == m_successesWhenReported))
        return {};
    m_failureReported = true;
    m_successesWhenReported = successes;
    return reason;
}

void RecoveryState::saved()
{
    if (!m_inProgress)
        return; // the file, if any, holds an examination that was replaced
    m_inProgress = false;
    remove();
}

void RecoveryState::discarded()
{
    m_inProgress = false;
    m_freshFailure.clear();
    m_failureReported = false;
    remove();
}

void RecoveryState::replaced()
{
    m_inProgress = false;
    m_freshFailure.clear();
    m_failureReported = false;
}

void RecoveryState::resumed()
{
    m_inProgress = true;
    m_owned = true;
    m_failureReported = false;
}

void RecoveryState::putAway()
{
    m_owned = true;
    remove();
}

void RecoveryState::remove()
{
    if (!m_owned || !m_blocked.isEmpty())
        return;
    // The fresh copy first: one left alone is never newer than the other.
    QFile::remove(m_freshPath);
    m_syncer->remove();
    m_owned = false;
}
