#include "common/file_syncer.h"

#include "common/text_file.h"

#include <QFileInfo>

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

void FileSyncer::request()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_asked;
    }
    m_changed.notify_all();
}

QString FileSyncer::failure() const
{
    std::lock_guard lock(m_mutex);
    return m_failure;
}

void FileSyncer::waitUntilSynced()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_synced == m_asked; });
}

void FileSyncer::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_synced != m_asked; });
        if (m_synced == m_asked)
            return; // stopping, with nothing left to sync
        const unsigned long covered = m_asked;
        lock.unlock();
        QString failure = syncFile(m_path);
        // Removed meanwhile (saved or given up): nothing is left to keep.
        if (!failure.isEmpty() && !QFileInfo::exists(m_path))
            failure.clear();
        lock.lock();
        m_synced = covered;
        m_failure = failure;
        m_changed.notify_all();
    }
}
