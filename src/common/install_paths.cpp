#include "common/install_paths.h"

#include "common/errors.h"
#include "common/text_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// A file that did not exist, written whole under a temporary name and
// renamed into place, so its name never shows half a file. Unlike a
// QSaveFile it is not synced on its own: installSkeleton syncs once at the
// end, for all the new files together.
bool writeNewFile(const QString& target, const QByteArray& bytes)
{
    const QByteArray path = QFile::encodeName(target);
    const QByteArray temporary = path + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    const bool written = ::close(fd) == 0 && done == bytes.size();
    if (written && ::rename(temporary.constData(), path.constData()) == 0)
        return true;
    ::unlink(temporary.constData());
    return false;
}

// The one sync of the new files: the file system of the install folder.
bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}
#endif

} // namespace

InstallPaths::InstallPaths(QString root)
    : m_root(QDir::cleanPath(QDir(root).absolutePath()))
{
}

InstallPaths InstallPaths::fromEnvironment()
{
    const QString env = qEnvironmentVariable("ORMIX_HOME");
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
        const QString target = file(source.mid(base.size() + 1));
        if (QFileInfo::exists(target))
            continue;
        if (!dir.mkpath(QFileInfo(target).absolutePath()))
            throw RuntimeError(QStringLiteral("Cannot create folder %1").arg(nativePath(QFileInfo(target).absolutePath())));
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(source));
#ifdef Q_OS_LINUX
        if (!writeNewFile(target, in.readAll()))
            throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(target)));
        lastWritten = target;
#else
        writeFileBytes(target, in.readAll(), FileErrorStyle::Stream);
#endif
    }
#ifdef Q_OS_LINUX
    if (!lastWritten.isEmpty() && !syncFolder(m_root))
        throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(lastWritten)));
#endif
}
