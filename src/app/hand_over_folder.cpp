#include "app/hand_over_folder.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

struct Refusal {
    QString english;
    QString hungarian;
};

Refusal refusalOf(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    // lstat: a link to a good folder is refused too, since whoever may
    // change the link may point it elsewhere.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        const QString system = QString::fromLocal8Bit(std::strerror(errno));
        return { system, system };
    }
    if (S_ISLNK(status.st_mode))
        return { QStringLiteral("it is a link"), QStringLiteral("hivatkozás") };
    if (!S_ISDIR(status.st_mode))
        return { QStringLiteral("it is not a folder"), QStringLiteral("nem mappa") };
    if (status.st_uid != ::geteuid())
        return { QStringLiteral("it belongs to another user (uid %1)").arg(status.st_uid),
                 QStringLiteral("más felhasználóé (uid %1)").arg(status.st_uid) };
    if ((status.st_mode & 07777) != 0700) {
        const QString mode = QStringLiteral("%1").arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
        return { QStringLiteral("its mode is %1, not 0700").arg(mode), QStringLiteral("a jogai %1, nem 0700").arg(mode) };
    }
    return {};
#else
    Q_UNUSED(path);
    return {};
#endif
}

} // namespace

QString handOverFolderRefusal(const QString& path)
{
    return refusalOf(path).english;
}


HandOverFolder handOverFolder()
{
    HandOverFolder folder;
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        folder.path = QDir::cleanPath(runtime);
    } else {
        folder.path = QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/ormix-%1").arg(::geteuid());
        const QByteArray local = QFile::encodeName(folder.path);
        // The file mask may take bits away: the mode is set once made. A
        // folder found there is only checked, never changed.
        if (::mkdir(local.constData(), 0700) == 0)
            ::chmod(local.constData(), 0700);
    }
    const Refusal refusal = refusalOf(folder.path);
    folder.refusal = refusal.english;
    folder.refusalHungarian = refusal.hungarian;
#else
    folder.path = QDir::tempPath();
#endif
    return folder;
}
