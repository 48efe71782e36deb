#include "record/recovery_file.h"

#include "common/errors.h"
#include "common/file_reader.h"
#include "common/file_writer.h"
#include "common/windows1250.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QByteArray formatRecovery(const ArchiveContent& content, int currentItem, const QString& code)
{
    return formatArchive(content) + joinLines({ QString::number(currentItem), code });
}

QByteArray numberedRecovery(const QByteArray& state, std::uint64_t sequence)
{
    return state + QByteArray::number(qulonglong(sequence)) + "\r\n";
}

namespace {

// A text line of the file: no control character but the tab (a zeroed
// block a power cut left reads as NULs).
bool wellFormedText(QByteArrayView line)
{
    return std::none_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x20 && c != '\t'; });
}

// A number of at most `digits` digits without a leading zero.
std::optional<std::uint64_t> wellFormedNumber(QByteArrayView line, int digits)
{
    if (line.isEmpty() || line.size() > digits || line.front() == '0'
        || !std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return QByteArray(line.data(), line.size()).toULongLong();
}

std::optional<RecoveryContent> refused(QString* reason, const char* why)
{
    if (reason)
        *reason = QString::fromLatin1(why);
    return std::nullopt;
}

} // namespace

std::optional<RecoveryContent> parseRecovery(const QByteArray& bytes, QString* reason)
{
    if (bytes.isEmpty())
        return refused(reason, "empty file");
    // Every line ends with CR LF, the last one too: a file cut short
    // anywhere is no whole state.
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        if (end < 0)
            return refused(reason, "incomplete file");
        lines.append(QByteArrayView(bytes).sliced(start, end - start));
        start = end + 2;
    }
    if (lines.size() < RecoveryLineCount - 1)
        return refused(reason, "incomplete file");
    if (lines.size() > RecoveryLineCount)
        return refused(reason, "damaged file");
    const QByteArrayView sex = lines.at(ArchiveLineCount - 2);
    const QByteArrayView answers = lines.at(ArchiveLineCount - 1);
    const bool textsWhole = std::all_of(lines.begin(), lines.begin() + ArchiveLineCount - 2, wellFormedText)
                         && wellFormedText(lines.at(ArchiveLineCount + 1));
    const bool answersWhole = answers.size() == ItemCount
                           && std::all_of(answers.begin(), answers.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::optional<std::uint64_t> item = wellFormedNumber(lines.at(ArchiveLineCount), 3);
    // An earlier program's file has no number: it is older than any numbered one.
    const std::optional<std::uint64_t> sequence
        = lines.size() == RecoveryLineCount ? wellFormedNumber(lines.at(RecoveryLineCount - 1), 18) : 0;
    if (!textsWhole || (sex != "0" && sex != "1" && sex != "2") || !answersWhole || !item || *item > ItemCount
        || !sequence)
        return refused(reason, "damaged file");
    RecoveryContent content;
    content.archive = parseArchive(bytes);
    content.archive.code = decode1250(lines.at(ArchiveLineCount + 1));
    content.currentItem = int(*item);
    content.sequence = *sequence;
    return content;
}

RecoveryContent readRecoveryFile(const QString& path)
{
    QByteArray bytes;
#ifdef Q_OS_UNIX
    // Never through a link, never waiting on a FIFO: the file is the
    // program's own, and a name that leads elsewhere is not it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        throw RuntimeError(error == ELOOP ? QStringLiteral("link") : openFailureReason(error, false));
    }
    struct stat status;
    try {
        if (::fstat(fd, &status) != 0)
            throw RuntimeError(qt_error_string(errno));
        bytes = readOpenedFile(fd, status, path);
    } catch (const FileRefusedError& error) {
        ::close(fd);
        throw RuntimeError(error.reason());
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
#else
    try {
        bytes = readFileBytes(path, FileErrorStyle::InOut);
    } catch (const FileRefusedError& error) {
        throw RuntimeError(error.reason());
    }
#endif
    QString reason;
    const std::optional<RecoveryContent> content = parseRecovery(bytes, &reason);
    if (!content)
        throw RuntimeError(reason);
    return *content;
}

QString setAsideName(const QDateTime& when, int n)
{
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return n > 1 ? QStringLiteral("folyamatban-%1-%2.hibas").arg(stamp).arg(n) : QStringLiteral("folyamatban-%1.hibas").arg(stamp);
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
    , m_freshPath(QFileInfo(m_path).path() + QLatin1Char('/') + QFileInfo(m_path).completeBaseName()
                  + QStringLiteral(".friss"))
    , m_syncer(std::make_unique<FileSyncer>(m_path))
{
}

void RecoveryState::keep(const QByteArray& bytes)
{
    if (!m_inProgress || !m_blocked.isEmpty())
        return;
    // Both files get the same number: the newer of them is the later state.
    const QByteArray numbered = numberedRecovery(bytes, ++m_sequence);
    try {
        // Written while the subject answers: the cache outlives a crash of
        // the program at once; the disk is waited for on the syncer's
        // thread, not here.
        writeFileBytes(m_freshPath, numbered, FileErrorStyle::InOut, WriteMode::ReplaceUnsynced, LinkRule::Replace);
        m_freshFailure.clear();
    } catch (const RuntimeError& error) {
        m_freshFailure = error.message();
    }
    m_owned = true;
    m_syncer->request(numbered);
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
    discarded();
}

void RecoveryState::resumed(std::uint64_t sequence)
{
    m_sequence = std::max(m_sequence, sequence);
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
    // The syncer then syncs the folder: neither comes back after a power
    // cut to be offered beside the next examination.
    removeFile(m_freshPath);
    m_syncer->remove();
    m_owned = false;
}
