#include "app/single_copy.h"

#include "app/hand_over_folder.h"
#include "app/hand_over_message.h"
#include "common/errors.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The absolute, link-free form of the install folder; the absolute one when
// it does not exist yet.
QString folderIdentity(const QString& root)
{
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(root).absoluteFilePath()) : canonical;
}

int remaining(const QDeadlineTimer& deadline)
{
    return int(std::max<qint64>(1, deadline.remainingTime()));
}

// The install folder's state in the words file failures use elsewhere.
QString lockFailure(const QString& folder)
{
#ifdef Q_OS_UNIX
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return QStringLiteral("I/O error");
    switch (errno) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("File access denied");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Path not found");
    default:
        return qt_error_string(errno);
    }
#else
    return QFileInfo(folder).isDir() ? QStringLiteral("File access denied") : QStringLiteral("Path not found");
#endif
}

// A lock file whose copy has died, which could not be taken over because
// the folder cannot be written (a file system remounted read-only after an
// error leaves one so): no copy answers for it.
bool leftByCopyThatDied(const QLockFile& lock, const QString& folder)
{
#ifdef Q_OS_UNIX
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
        return false;
    return ::access(QFile::encodeName(folder).constData(), W_OK) != 0;
#else
    Q_UNUSED(lock);
    Q_UNUSED(folder);
    return false;
#endif
}

// Set on a connection once its message has been answered "taken" or
// "refused", with the refusal's reason.
const char* const TakenArguments = "ormixTakenArguments";
const char* const Refusal = "ormixRefusal";

} // namespace

InstallFolderLock::InstallFolderLock(const QString& root)
    : m_lock(root + QStringLiteral("/ormix.lock"))
{
    // Never taken over by age: only when the copy that holds it is gone.
    m_lock.setStaleLockTime(0);
}

QString InstallFolderLock::folder() const
{
    return QFileInfo(m_lock.fileName()).absolutePath();
}

InstallFolderLock::Outcome InstallFolderLock::tryAcquire()
{
    QDir().mkpath(folder());
    if (m_lock.tryLock(0))
        return Outcome::Acquired;
    if (m_lock.error() == QLockFile::LockFailedError && !leftByCopyThatDied(m_lock, folder()))
        return Outcome::HeldByCopy;
    m_reason = lockFailure(folder());
    return Outcome::NotCreated;
}

QString lockFailureText(const InstallFolderLock& lock)
{
    return QStringLiteral("ORMIX: A telepítési mappa nem írható: %1 (%2). A vizsgálatok nem menthetők ebbe a mappába.")
        .arg(nativePath(lock.folder()), lock.reason());
}

QString handOverServerName(const QString& folder, const QString& root)
{
    const QByteArray hash = QCryptographicHash::hash(folderIdentity(root).toUtf8(), QCryptographicHash::Sha256);
    return folder + QStringLiteral("/ormix-") + QString::fromLatin1(hash.toHex().left(24));
}

HandOverAttempt handOverToRunningCopy(const QString& root, const QStringList& arguments, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const HandOverFolder folder = handOverFolder();
    if (!folder.refusal.isEmpty())
        return { HandOverAttempt::Refused, QStringLiteral("%1: %2").arg(nativePath(folder.path), folder.refusal),
                 QStringLiteral("a(z) %1 mappa nem biztonságos (%2)").arg(nativePath(folder.path), folder.refusalHungarian) };
    QStringList sent = arguments;
    // The running copy has its own current folder.
    if (!sent.isEmpty() && QFileInfo(sent.last()).isRelative())
        sent.last() = QFileInfo(sent.last()).absoluteFilePath();
    const QByteArray message = packHandOver(sent);
    if (message.isEmpty())
        return { HandOverAttempt::Refused, QStringLiteral("the command line is longer than 64 KiB"),
                 QStringLiteral("a parancssor hosszabb 64 KiB-nál") };
    const QString name = handOverServerName(folder.path, root);
    // The copy holding the lock may still be starting: it listens soon.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(remaining(deadline))) {
            QThread::msleep(50);
            continue;
        }
        socket.write(message);
        if (!socket.waitForBytesWritten(remaining(deadline)))
            return {};
        while (socket.bytesAvailable() < 1) {
            if (deadline.hasExpired() || !socket.waitForReadyRead(remaining(deadline)))
                return {};
        }
        char answer = 0;
        socket.getChar(&answer);
        if (answer == HandOverClosing)
            return { HandOverAttempt::Closing, {}, {} };
        HandOverAttempt told { HandOverAttempt::Taken, {}, {} };
        if (answer == HandOverRefused) {
            told.result = HandOverAttempt::NotOpened;
            for (;;) {
                const HandOverParse parse = parseReason(socket.peek(4 + HandOverReasonLimit), told.reason);
                if (parse == HandOverParse::Bad)
                    return {};
                if (parse == HandOverParse::Done)
                    break;
                if (deadline.hasExpired() || !socket.waitForReadyRead(remaining(deadline)))
                    return {};
            }
        } else if (answer != HandOverTaken) {
            return {};
        }
        // Confirmed only while this start still waits: once it has given
        // up, the running copy must not act on the message.
        if (deadline.hasExpired())
            return {};
        socket.putChar(HandOverConfirmed);
        if (!socket.waitForBytesWritten(remaining(deadline)))
            return {};
        return told;
    }
    return {};
}

HandOverServer::HandOverServer(const QString& root, std::function<bool()> closing, QObject* parent)
    : QObject(parent)
    , m_root(root)
    , m_closing(std::move(closing))
{
}

HandOverServer::~HandOverServer() = default;

bool HandOverServer::listen()
{
    const HandOverFolder folder = handOverFolder();
    if (!folder.refusal.isEmpty()) {
        std::fprintf(stderr, "ormix: files are not handed over to this copy: the folder %s is not safe (%s)\n",
                     qPrintable(nativePath(folder.path)), qPrintable(folder.refusal));
        m_failure = QStringLiteral("ORMIX: Ez a példány nem veszi át a később indított program fájljait: "
                                   "a(z) %1 mappa nem biztonságos (%2).")
                        .arg(nativePath(folder.path), folder.refusalHungarian);
        return false;
    }
    const QString name = handOverServerName(folder.path, m_root);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);
    connect(m_server, &QLocalServer::newConnection, this, &HandOverServer::takeConnection);
    if (m_server->listen(name))
        return true;
    std::fprintf(stderr, "ormix: files are not handed over to this copy: cannot listen on %s (%s)\n",
                 qPrintable(nativePath(name)), qPrintable(m_server->errorString()));
    m_failure = QStringLiteral("ORMIX: Ez a példány nem veszi át a később indított program fájljait: "
                               "a(z) %1 nem hozható létre (%2).")
                    .arg(nativePath(name), m_server->errorString());
    return false;
}

void HandOverServer::takeConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_connections >= HandOverConnectionLimit) {
            // Closed unanswered: a second start waiting behind them tries
            // again until its time is up.
            socket->abort();
            delete socket;
            continue;
        }
        ++m_connections;
        connect(socket, &QObject::destroyed, this, &HandOverServer::connectionGone);
        // A message, its length and the confirmation byte at most: the
        // sender cannot make this copy hold more.
        socket->setReadBufferSize(4 + HandOverMessageLimit + 1);
        QPointer<QLocalSocket> guarded(socket);
        const auto drop = [guarded] {
            if (guarded) {
                guarded->abort();
                guarded->deleteLater();
            }
        };
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::errorOccurred, this, [drop](QLocalSocket::LocalSocketError error) {
            if (error != QLocalSocket::PeerClosedError)
                drop();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, guarded] {
            if (guarded)
                read(guarded);
        });
        // A connection that has not finished in time is closed, after a last
        // look at what has come.
        QTimer::singleShot(m_timeoutMs, socket, [this, guarded, drop] {
            if (guarded && guarded->state() == QLocalSocket::ConnectedState) {
                guarded->waitForReadyRead(0);
                read(guarded);
            }
            drop();
        });
        read(socket); // what came with the connection
    }
}

void HandOverServer::connectionGone()
{
    --m_connections;
#ifdef __GLIBC__
    // What the connections' buffers took goes back to the system once the
    // last is gone, not only to this process's heap.
    if (m_connections == 0)
        ::malloc_trim(0);
#endif
}

void HandOverServer::read(QLocalSocket* socket)
{
    if (!socket->isOpen() || socket->property("ormixDone").toBool())
        return;
    const QVariant taken = socket->property(TakenArguments);
    if (taken.isValid()) {
        char confirmation = 0;
        if (!socket->getChar(&confirmation))
            return;
        socket->setProperty("ormixDone", true);
        socket->disconnectFromServer();
        if (confirmation != HandOverConfirmed)
            return;
        const QStringList arguments = taken.toStringList();
        const QString refusal = socket->property(Refusal).toString();
        QMetaObject::invokeMethod(this, [this, arguments, refusal] { emit arrived(arguments, refusal); }, Qt::QueuedConnection);
        return;
    }
    QStringList arguments;
    qsizetype used = 0;
    switch (parseHandOver(socket->peek(4 + HandOverMessageLimit), arguments, used)) {
    case HandOverParse::Incomplete:
        return;
    case HandOverParse::Bad:
        socket->setProperty("ormixDone", true);
        socket->abort();
        socket->deleteLater();
        return;
    case HandOverParse::Done:
        break;
    }
    socket->skip(used);
    if (m_closing && m_closing()) {
        socket->setProperty("ormixDone", true);
        socket->putChar(HandOverClosing);
        socket->flush();
        socket->disconnectFromServer();
        return;
    }
    const QString refusal = m_judge ? m_judge(arguments) : QString();
    socket->setProperty(TakenArguments, arguments);
    socket->setProperty(Refusal, refusal);
    if (refusal.isEmpty())
        socket->putChar(HandOverTaken);
    else
        socket->write(QByteArray(1, HandOverRefused) + packReason(refusal));
    socket->flush();
    if (socket->bytesAvailable() > 0)
        read(socket);
}
