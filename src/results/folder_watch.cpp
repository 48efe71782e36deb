/*
 * Follows one open folder's entries through inotify on Linux; on other systems every method does
 * nothing and takeChanges reports false. The constructor opens a non-blocking descriptor and adds
 * one watch on the folder. takeChanges then drains every pending event until a read would block.
 * Any event that cannot be told by name calls stop, which closes the descriptor so that watching()
 * turns false and the caller must read the folder again. Moving hands the descriptor over and
 * leaves the source watching nothing.
 */
#include "results/folder_watch.h"

#include <utility>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <climits>
#include <sys/inotify.h>
#include <unistd.h>

FolderWatch::FolderWatch(int folderFd)
{
    // Non-blocking, so that takeChanges ends at an empty queue instead of waiting for the next
    // change.
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    // The open folder itself, through its descriptor: a path could lead to
    // another folder by the time the watch is set.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(folderFd);
    constexpr uint32_t events = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF
        | IN_ONLYDIR;
    // A watch that cannot be added closes the descriptor again, so watching() reports false.
    if (::inotify_add_watch(m_fd, self.constData(), events) < 0)
        stop();
}

bool FolderWatch::takeChanges(std::vector<Change>& changes)
{
    if (m_fd < 0)
        return false;
    // Room for 64 events that each carry a name of the longest length, aligned so that each event
    // can be read in place.
    alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        // An interrupted read is simply tried again.
        if (length < 0 && errno == EINTR)
            continue;
        // The queue is drained: everything read so far has been appended, so the call succeeds.
        if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        // End of file or any other read error ends the watch for good.
        if (length <= 0) {
            stop();
            return false;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Each record is the fixed header followed by `len` bytes of name and padding, so this
            // steps to the next record.
            at += ssize_t(sizeof(inotify_event) + event->len);
            const bool named = event->len > 0 && (event->mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO));
            if (!named) {
                // An overflow, the folder itself moved or gone, or the watch
                // dropped: nothing more can be told by name.
                stop();
                // Changes appended before this event stay in the vector, but the caller is told to
                // read the folder again anyway.
                return false;
            }
            changes.push_back({ (event->mask & (IN_CREATE | IN_MOVED_TO)) != 0, QByteArray(event->name) });
        }
    }
}

void FolderWatch::stop()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

#else

FolderWatch::FolderWatch(int) {}

bool FolderWatch::takeChanges(std::vector<Change>&)
{
    return false;
}

void FolderWatch::stop() {}

#endif

FolderWatch::~FolderWatch()
{
    stop();
}

FolderWatch::FolderWatch(FolderWatch&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

FolderWatch& FolderWatch::operator=(FolderWatch&& other) noexcept
{
    // Without this guard, a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        stop();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}
