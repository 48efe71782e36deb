#pragma once
// Puts a file that was written without waiting onto the disk, on a thread of
// its own, so the one who wrote it goes on at once. Asked again while it
// works, it syncs once more afterwards: the last content is always synced.
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

class FileSyncer {
public:
    explicit FileSyncer(QString path);
    // Finishes the sync asked for last.
    ~FileSyncer();
    FileSyncer(const FileSyncer&) = delete;
    FileSyncer& operator=(const FileSyncer&) = delete;

    // The file was written: sync it (returns at once).
    void request();
    // The reason the last finished sync failed; empty when it succeeded or
    // nothing was synced yet. A file that is gone meanwhile is no failure.
    QString failure() const;
    // Waits until every sync asked for so far has finished.
    void waitUntilSynced();

private:
    void run();

    const QString m_path;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    unsigned long m_asked = 0;  // requests so far
    unsigned long m_synced = 0; // the request the last finished sync covered
    bool m_stopping = false;
    QString m_failure;
    std::thread m_thread; // last: it starts once the rest is there
};
