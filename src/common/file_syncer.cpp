/*
 * A worker thread started in the constructor waits on one condition variable for pending bytes or
 * a stop request. It writes the latest bytes outside the lock, then records the outcome and wakes
 * every waiter. request only replaces the pending bytes. remove and waitUntilSynced wait on the
 * same variable. The destructor ends the thread only after pending bytes are written.
 */
#include "common/file_syncer.h"

#include "common/file_writer.h"


FileSyncer::FileSyncer(QString path)
    : m_path(std::move(path))
    , m_thread([this] { run(); })
{
}

FileSyncer::~FileSyncer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void FileSyncer::request(QByteArray bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending = std::move(bytes);
    }
    m_changed.notify_all();
}

void FileSyncer::remove()
{
    std::unique_lock lock(m_mutex);
    m_pending.reset();
    // The write under way finishes before the removal, so it cannot bring the name back
    // afterwards.
    m_changed.wait(lock, [this] { return !m_writing; });
    // A directory in the way is not ours to remove; unlink leaves it. The
    // folder is synced: the name stays gone after a power cut.
    removeFile(m_path);
    syncFolderOfName(m_path);
    m_failure.clear();
}

QString FileSyncer::failure() const
{
    std::lock_guard lock(m_mutex);
    return m_failure;
}

unsigned long FileSyncer::successes() const
{
    std::lock_guard lock(m_mutex);
    return m_successes;
}

void FileSyncer::waitUntilSynced()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_pending && !m_writing; });
}

void FileSyncer::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_pending; });
        if (!m_pending)
            return; // stopping, with nothing left to write
        // Taking and clearing the bytes under the lock lets a later request queue new bytes while
        // this write runs.
        const QByteArray bytes = std::move(*m_pending);
        m_pending.reset();
        m_writing = true;
        lock.unlock();
        QString failure;
        try {
            writeFileBytes(m_path, bytes, FileErrorStyle::InOut, WriteMode::ReplaceSynced, LinkRule::Replace);
        } catch (const RuntimeError& error) {
            failure = error.message();
        }
        lock.lock();
        m_writing = false;
        // Each finished write replaces the failure text, so a success clears an earlier failure.
        m_failure = failure;
        if (failure.isEmpty())
            ++m_successes;
        m_changed.notify_all();
    }
}
