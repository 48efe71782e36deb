#include "record/recovery_file.h"

#include "common/errors.h"
#include "common/text_file.h"

#include <QFile>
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
    const std::optional<RecoveryContent> content = parseRecovery(readFileBytes(path, FileErrorStyle::Stream));
    if (!content)
        throw RuntimeError(QStringLiteral("Cannot read file %1").arg(nativePath(path)));
    return *content;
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

RecoveryState::RecoveryState(QString path)
    : m_path(std::move(path))
{
}

QString RecoveryState::keep(const QByteArray& bytes)
{
    if (!m_inProgress)
        return {};
    QString failure = m_blocked;
    if (failure.isEmpty()) {
        try {
            // Written while the subject answers: a wait for the disk would
            // be felt, and the cache outlives a crash of the program.
            writeFileBytes(m_path, bytes, FileErrorStyle::Stream, WriteDurability::Unsynced);
            m_owned = true;
            m_failureReported = false;
            return {};
        } catch (const RuntimeError& error) {
            failure = error.message();
        }
    }
    if (m_failureReported)
        return {};
    m_failureReported = true;
    return failure;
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
    m_failureReported = false;
    remove();
}

void RecoveryState::replaced()
{
    m_inProgress = false;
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
    // A directory in the way is not ours to remove; QFile leaves it.
    QFile::remove(m_path);
    m_owned = false;
}
