#pragma once
// One running program per install folder. The first copy holds a lock file
// in the install folder and listens on a local socket named after the
// folder, in a folder only its user can enter; a later start hands its
// command line to it and ends. The messages: app/hand_over_message.h.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;

// How long a second start waits for the running copy to take its command
// line, and how long the running copy waits for a whole message and its
// confirmation before it closes the connection.
constexpr int HandOverTimeoutMs = 5000;

class InstallFolderLock {
public:
    explicit InstallFolderLock(const QString& root);

    enum class Outcome {
        Acquired,   // this process now holds the lock: nobody held it, or the
                    // copy that held it has died
        HeldByCopy, // a running copy holds it
        NotCreated, // the lock file cannot be made: reason() says why
    };
    // Makes the install folder itself if it is missing, and touches nothing
    // else in it.
    Outcome tryAcquire();
    bool acquire() { return tryAcquire() == Outcome::Acquired; }
    // Why the lock could not be made, in the system's words.
    QString reason() const { return m_reason; }
    QString folder() const;

private:
    QLockFile m_lock;
    QString m_reason;
};

// The message box's text when the lock cannot be made: the install folder
// cannot be written, and examinations cannot be kept there.
QString lockFailureText(const InstallFolderLock& lock);

// The local socket's full path for an install folder: the same for every
// path spelling of one folder, in `folder` (see hand_over_folder.h).
QString handOverServerName(const QString& folder, const QString& root);

struct HandOverAttempt {
    enum Result {
        Taken,    // the running copy took the command line and will act on it
        NotOpened, // the running copy cannot read the file: `reason` says why
        Closing,  // the running copy is ending: it took nothing
        NoAnswer, // nothing answered within the time
        Refused,  // the socket's folder is not safe: `reason` says why
    } result = NoAnswer;
    QString reason;
    QString reasonHungarian; // for Refused: the same for a message box
};

// A second start: sends the arguments (without the program name; a file
// relative to the current folder made absolute) to the copy running on the
// install folder, waiting at most `timeoutMs` for its answer.
HandOverAttempt handOverToRunningCopy(const QString& root, const QStringList& arguments,
                                      int timeoutMs = HandOverTimeoutMs);

// How many connections the running copy serves at once; more are closed
// as they come. A second start needs one for a moment.
constexpr int HandOverConnectionLimit = 8;

// What the first copy listens with. Each command line handed over is
// answered at once ("taken", or "refused" with the judge's reason) and
// announced, from the event loop, once the sender has confirmed that it has
// the answer.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    // `closing` tells whether the program is ending (its exit questions are
    // open): a command line is then answered "closing" and dropped.
    explicit HandOverServer(const QString& root, std::function<bool()> closing = {},
                            QObject* parent = nullptr);
    ~HandOverServer() override;
    // Starts listening (a socket left by a copy that died is removed first,
    // which only the lock holder may do). False when that failed: the
    // reason is on standard error and in failure(), and the copy goes on
    // without hand-over.
    bool listen();
    // Why listen() failed, for a message box; empty when it did not.
    QString failure() const { return m_failure; }
    // How long a connection may take for its message and confirmation.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    // Decides the answer: the reason a command line is refused (its file
    // cannot be read), or empty when it is taken. Without one, all are taken.
    void setJudge(std::function<QString(const QStringList&)> judge) { m_judge = std::move(judge); }
    // The connections open now.
    int connections() const { return m_connections; }

signals:
    // `refusal` is empty for a command line that was taken.
    void arrived(const QStringList& arguments, const QString& refusal);

private:
    void takeConnection();
    void read(QLocalSocket* socket);
    void connectionGone();

    QString m_root;
    std::function<bool()> m_closing;
    std::function<QString(const QStringList&)> m_judge;
    QLocalServer* m_server = nullptr;
    int m_timeoutMs = HandOverTimeoutMs;
    int m_connections = 0;
    QString m_failure;
};
