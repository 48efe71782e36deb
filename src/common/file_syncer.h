#pragma once
// Puts a file onto the disk on a thread of its own, so the one who hands it
// the bytes goes on at once: each time the new file is written beside the
// name and synced, then renamed into place and the folder synced, so the
// name always holds a whole state that is on the disk. Handed new bytes
// while it writes, it writes the latest bytes next (states in between are
// skipped: each one replaces the one before). The name is the program's own:
// a link found there is replaced, never followed.
#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class FileSyncer {
public:
    explicit FileSyncer(QString path);
    // Writes the bytes handed over last, if any, then ends the thread.
    ~FileSyncer();
    FileSyncer(const FileSyncer&) = delete;
    FileSyncer& operator=(const FileSyncer&) = delete;

    // These bytes are the file from now on (returns at once).
    void request(QByteArray bytes);
    // Forgets bytes not yet written, waits for a write under way and then
    // removes the file and syncs its folder: nothing is put at the name
    // afterwards, and what was removed with it stays removed.
    void remove();
    // The reason the last finished write failed; empty when it succeeded or
    // nothing was written yet.
    QString failure() const;
    // Counts the writes that succeeded: a change tells of a success since.
    unsigned long successes() const;
    // Waits until every write asked for so far has finished.
    void waitUntilSynced();

private:
    void run();

    const QString m_path;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<QByteArray> m_pending; // the latest bytes, not yet written
    bool m_writing = false;
    bool m_stopping = false;
    unsigned long m_successes = 0;
    QString m_failure;
    std::thread m_thread; // last: it starts once the rest is there
};
