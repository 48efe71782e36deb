#pragma once
// A running copy and second starts for the tests of one copy per install
// folder: the program itself started on an install folder, the test's own
// program as the first copy, and raw connections to its hand-over socket.
#include "test_files.h"
#include "test_program.h"

#include "app/hand_over_folder.h"
#include "app/hand_over_message.h"
#include "app/single_copy.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLocalSocket>
#include <QProcess>
#include <QtEndian>
#include <QtTest>

// Every entry under the folder with its size, time and content.
inline QStringList snapshot(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString entry = info.filePath() + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ')
                        + QString::number(info.lastModified().toMSecsSinceEpoch());
        if (info.isFile())
            entry += QLatin1Char(' ')
                     + QString::fromLatin1(QCryptographicHash::hash(readTestFile(info.filePath()), QCryptographicHash::Sha1).toHex());
        entries << entry;
    }
    entries.sort();
    return entries;
}

// The program itself, started on the install folder; runs until it ends.
struct OrmixProcess {
    QProcess process;

    OrmixProcess(const QString& root, const QStringList& arguments, const QString& workingDir = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORMIX_HOME"), root);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        if (!workingDir.isEmpty())
            process.setWorkingDirectory(workingDir);
        process.start(QStringLiteral(ORMIX_BIN), arguments);
        if (!process.waitForStarted())
            qFatal("ormix did not start");
    }
    // Waits for the end while this process's events go on (the running copy
    // answers from them).
    bool ended(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(10);
        return process.state() == QProcess::NotRunning;
    }
};

inline QByteArray archiveOf(const QByteArray& name)
{
    return name + "\r\n1990.01.02\r\n2026.12.13\r\nDr. Vizsg\xe1l\xf3\r\n\r\nt\xe9ma\r\n1\r\n" + QByteArray(ItemCount, '1') + "\r\n";
}

// The test's copy is the first one: it holds the lock and listens.
struct FirstCopy {
    TestProgram tp;
    InstallFolderLock lock { tp.root() };
    HandOverServer server { tp.root() };

    FirstCopy()
    {
        if (!lock.acquire() || !server.listen())
            qFatal("the first copy could not take its install folder");
        QObject::connect(&server, &HandOverServer::arrived, tp.program.get(), &Program::handOver);
    }
    void trigger(const char* action) { tp.program->mainWindow->findChild<QAction*>(QLatin1String(action))->trigger(); }
};

// A connection to the copy that listens on the install folder, as any
// program of the same user can make one.
struct RawConnection {
    QLocalSocket socket;
    explicit RawConnection(const QString& root)
    {
        socket.connectToServer(handOverServerName(handOverFolder().path, root));
        if (!socket.waitForConnected(2000))
            qFatal("no connection to the hand-over socket");
    }
    void send(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // Waits (with this process's events going on) for the answer byte, or
    // for the running copy to close the connection.
    QByteArray answerOrClose(int ms = 3000)
    {
        QDeadlineTimer deadline(ms);
        while (socket.bytesAvailable() == 0 && socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
            QTest::qWait(10);
        return socket.readAll();
    }
    bool closedWithin(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
            QTest::qWait(10);
        return socket.state() != QLocalSocket::ConnectedState;
    }
};

inline QByteArray number(quint32 n)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(n, bytes.data());
    return bytes;
}

// A second start's message naming `file`.
inline QByteArray message(const QString& file)
{
    return packHandOver({ file });
}

// A copy that only listens, with the arrivals counted.
struct ListeningCopy {
    QTemporaryDir dir;
    QString root = dir.filePath(QStringLiteral("ormix"));
    InstallFolderLock lock { root };
    bool closing = false;
    HandOverServer server { root, [this] { return closing; } };
    QList<QStringList> arrived;

    explicit ListeningCopy(int timeoutMs = HandOverTimeoutMs)
    {
        server.setTimeout(timeoutMs);
        if (!lock.acquire() || !server.listen())
            qFatal("the copy could not listen");
        QObject::connect(&server, &HandOverServer::arrived, [this](const QStringList& a) { arrived.append(a); });
    }
};
