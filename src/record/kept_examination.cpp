/*
 * Finds what an earlier run kept, one name at a time: the name is first looked at without
 * following a link, and only a regular file is read as a recovery state. KeptExamination then
 * judges the two results. offered picks the whole file with the higher sequence number, foreign
 * names the other whole file when it holds a different examination, and highestSequence gives the
 * largest number either holds.
 */
#include "record/kept_examination.h"

#include "common/errors.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// What stands at the name when it is no regular file; empty for a file
// (or nothing). The name itself is looked at: a link is never followed.
QString notAFile(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    // When the name cannot be looked at, nothing is reported here; inspectKeptFile then tries to
    // read it, and the read gives the reason.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    if (S_ISREG(status.st_mode))
        return {};
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("FIFO");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("socket");
    // Every kind not checked above is reported as a device.
    return QStringLiteral("device");
#else
    // Only links and folders are told apart here; anything else is read as a file.
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link");
    if (info.isDir())
        return QStringLiteral("folder");
    return {};
#endif
}

bool present(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a link, so a dangling link reports false; isSymLink still counts it as
    // present, so it becomes NotAFile "link".
    return info.exists() || info.isSymLink();
}

} // namespace

KeptFile inspectKeptFile(const QString& path)
{
    KeptFile file;
    file.path = path;
    if (!present(path))
        return file;
    file.reason = notAFile(path);
    if (!file.reason.isEmpty()) {
        file.found = KeptFile::Found::NotAFile;
        return file;
    }
    try {
        file.content = readRecoveryFile(path);
        file.found = KeptFile::Found::Whole;
    } catch (const RuntimeError& error) {
        // A link put in its place since it was looked at reads as one.
        file.found = error.message() == QLatin1String("link") ? KeptFile::Found::NotAFile
                                                              : KeptFile::Found::Unreadable;
        file.reason = error.message();
    }
    return file;
}

bool sameExamination(const RecoveryContent& a, const RecoveryContent& b)
{
    return a.archive.personal == b.archive.personal && a.archive.storedSexLine == b.archive.storedSexLine
        && a.archive.code == b.archive.code;
}

const KeptFile* KeptExamination::offered() const
{
    const bool syncedWhole = synced.found == KeptFile::Found::Whole;
    const bool freshWhole = fresh.found == KeptFile::Found::Whole;
    // The comparison is strict, so equal numbers offer synced: with both at 7 synced is offered,
    // with fresh at 8 fresh is.
    if (syncedWhole && freshWhole)
        return fresh.content->sequence > synced.content->sequence ? &fresh : &synced;
    if (syncedWhole)
        return &synced;
    return freshWhole ? &fresh : nullptr;
}

const KeptFile* KeptExamination::foreign() const
{
    if (synced.found != KeptFile::Found::Whole || fresh.found != KeptFile::Found::Whole
        || sameExamination(*synced.content, *fresh.content))
        return nullptr;
    return offered() == &synced ? &fresh : &synced;
}

std::uint64_t KeptExamination::highestSequence() const
{
    std::uint64_t highest = 0;
    // Only Whole files have content.
    for (const KeptFile* file : { &synced, &fresh })
        if (file->content)
            highest = std::max(highest, file->content->sequence);
    return highest;
}

KeptExamination findKeptExamination(const QString& path, const QString& freshPath)
{
    return { inspectKeptFile(path), inspectKeptFile(freshPath) };
}
