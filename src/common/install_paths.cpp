/*
 * Resolves the install folder's paths and fills that folder on first start from the ":/skeleton"
 * resources. installSkeleton first creates the fixed folders, then copies each resource file whose
 * target does not yet exist, keeping its relative path. On Linux the copies are written unsynced,
 * and one syncfs of the root's file system at the end makes them durable together. Elsewhere each
 * file is written in CreateNew mode instead.
 */
#include "common/install_paths.h"

#include "common/errors.h"
#include "common/file_writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// The one sync of the new files: the file system of the install folder.
bool syncFolder(const QString& folder)
{
    // O_DIRECTORY makes the open fail unless the path is a folder; any descriptor on that file
    // system serves syncfs.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}

// The new files are synced together at the end.
constexpr WriteMode NewFileMode = WriteMode::CreateNewUnsynced;
#else
constexpr WriteMode NewFileMode = WriteMode::CreateNew;
#endif

} // namespace

// The root is made absolute and cleaned of '.', '..' and doubled or trailing separators, so file()
// joins it with a single '/'.
InstallPaths::InstallPaths(QString root)
    : m_root(QDir::cleanPath(QDir(root).absolutePath()))
{
}

InstallPaths InstallPaths::fromEnvironment()
{
    const QString env = qEnvironmentVariable("ORMIX_HOME");
    // An empty ORMIX_HOME counts as unset.
    if (!env.isEmpty())
        return InstallPaths(env);
#ifdef Q_OS_WIN
    return InstallPaths(QStringLiteral("c:/tesmar/ormix"));
#else
    return InstallPaths(QDir::homePath() + QStringLiteral("/tesmar/ormix"));
#endif
}

QString InstallPaths::file(const QString& relative) const
{
    return m_root + QLatin1Char('/') + relative;
}

QString InstallPaths::archiveDirText() const
{
    return nativePath(archiveDir() + QLatin1Char('/'));
}

void InstallPaths::installSkeleton() const
{
    QDir dir;
    for (const QString& folder : { m_root, archiveDir(), docDir(), textsDir(), file(QStringLiteral("pictures")) }) {
        if (!dir.mkpath(folder))
            throw RuntimeError(QStringLiteral("Cannot create folder %1").arg(nativePath(folder)));
    }
    const QString base = QStringLiteral(":/skeleton");
    QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
#ifdef Q_OS_LINUX
    QString lastWritten;
#endif
    while (it.hasNext()) {
        const QString source = it.next();
        // Cuts ":/skeleton/" from the resource path: for example, ":/skeleton/doc/a.txt" becomes
        // file("doc/a.txt").
        const QString target = file(source.mid(base.size() + 1));
        // This check comes before the resource is read, so an existing file costs no copy.
        if (QFileInfo::exists(target))
            continue;
        if (!dir.mkpath(QFileInfo(target).absolutePath()))
            throw RuntimeError(QStringLiteral("Cannot create folder %1").arg(nativePath(QFileInfo(target).absolutePath())));
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(source));
        // A name taken meanwhile keeps what is there.
        try {
            writeFileBytes(target, in.readAll(), FileErrorStyle::Stream, NewFileMode);
        } catch (const NameTakenError&) {
            continue;
        }
#ifdef Q_OS_LINUX
        // Only the last name is kept, for the error text if the final sync fails.
        lastWritten = target;
#endif
    }
#ifdef Q_OS_LINUX
    // When nothing was written, no sync is made.
    if (!lastWritten.isEmpty() && !syncFolder(m_root))
        throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(lastWritten)));
#endif
}
