#pragma once
// One running program per install folder. The first copy holds a lock file
// in the install folder and listens on a local socket named after the
// folder; a later start hands its command line to it and ends.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// How long a second start waits for the running copy to take its command line.
constexpr int HandOverTimeoutMs = 5000;

class InstallFolderLock {
public:
    explicit InstallFolderLock(const QString& root);
    // True when this process now holds the lock: nobody held it, or the copy
    // that held it has died. Makes the install folder itself if it is
    // missing, and touches nothing else in it.
    bool acquire();

private:
    QLockFile m_lock;
};

// The local socket's name for an install folder: the same for every path
// spelling of one folder, and short enough for any system.
QString handOverServerName(const QString& root);

// A second start: sends the arguments (without the program name; a file
// relative to the current folder made absolute) to the copy running on the
// install folder. True once that copy has taken them; false when it did not
// answer within `timeoutMs`.
bool handOverToRunningCopy(const QString& root, const QStringList& arguments, int timeoutMs = HandOverTimeoutMs);

// What the first copy listens with: each command line handed over is
// answered at once and announced afterwards, from the event loop.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    explicit HandOverServer(const QString& root, QObject* parent = nullptr);
    ~HandOverServer() override;
    // Starts listening (a socket left by a copy that died is removed first,
    // which only the lock holder may do). False when that failed.
    bool listen();

signals:
    void arrived(const QStringList& arguments);

private:
    void takeConnection();

    QString m_name;
    QLocalServer* m_server = nullptr;
};
