#include "app/single_copy.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

namespace {

// The absolute, link-free form of the install folder; the absolute one when
// it does not exist yet.
QString folderIdentity(const QString& root)
{
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(root).absoluteFilePath()) : canonical;
}

// A command line travels as its length, then its strings in a QDataStream.
QByteArray packArguments(const QStringList& arguments)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << arguments;
    QByteArray packet;
    QDataStream head(&packet, QIODevice::WriteOnly);
    head << quint32(body.size());
    return packet + body;
}

constexpr char Taken = '!';

} // namespace

InstallFolderLock::InstallFolderLock(const QString& root)
    : m_lock(root + QStringLiteral("/ormix.lock"))
{
    // Never taken over by age: only when the copy that holds it is gone.
    m_lock.setStaleLockTime(0);
}

bool InstallFolderLock::acquire()
{
    QDir().mkpath(QFileInfo(m_lock.fileName()).absolutePath());
    return m_lock.tryLock(0);
}

QString handOverServerName(const QString& root)
{
    const QByteArray hash = QCryptographicHash::hash(folderIdentity(root).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("ormix-") + QString::fromLatin1(hash.toHex().left(24));
}

bool handOverToRunningCopy(const QString& root, const QStringList& arguments, int timeoutMs)
{
    QStringList sent = arguments;
    // The running copy has its own current folder.
    if (!sent.isEmpty() && QFileInfo(sent.last()).isRelative())
        sent.last() = QFileInfo(sent.last()).absoluteFilePath();
    const QDeadlineTimer deadline(timeoutMs);
    const QString name = handOverServerName(root);
    // The copy holding the lock may still be starting: it listens soon.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            QThread::msleep(50);
            continue;
        }
        socket.write(packArguments(sent));
        if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
        while (socket.bytesAvailable() < 1) {
            if (deadline.hasExpired() || !socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                return false;
        }
        char answer = 0;
        return socket.getChar(&answer) && answer == Taken;
    }
    return false;
}

HandOverServer::HandOverServer(const QString& root, QObject* parent)
    : QObject(parent)
    , m_name(handOverServerName(root))
{
}

HandOverServer::~HandOverServer() = default;

bool HandOverServer::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_name);
    connect(m_server, &QLocalServer::newConnection, this, &HandOverServer::takeConnection);
    return m_server->listen(m_name);
}

void HandOverServer::takeConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QPointer<QLocalSocket> guarded(socket);
        const auto readArguments = [this, guarded] {
            if (!guarded)
                return;
            QLocalSocket& s = *guarded;
            if (s.property("done").toBool())
                return;
            const QByteArray head = s.peek(4);
            if (head.size() < 4)
                return;
            quint32 size = 0;
            QDataStream(head) >> size;
            if (s.bytesAvailable() < qint64(4 + size))
                return;
            s.read(4);
            QStringList arguments;
            const QByteArray body = s.read(size);
            QDataStream in(body);
            in >> arguments;
            s.setProperty("done", true);
            // Answered first: what the arguments start may open dialogs.
            s.putChar(Taken);
            s.flush();
            QMetaObject::invokeMethod(this, [this, arguments] { emit arrived(arguments); }, Qt::QueuedConnection);
        };
        connect(socket, &QLocalSocket::readyRead, this, readArguments);
        readArguments(); // what came with the connection
    }
}
