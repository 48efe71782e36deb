#pragma once
// The changes to one folder's entries as the system reports them, name by
// name, so that a listing can follow them without reading the folder again.
// Only where the system reports them (Linux); elsewhere nothing is watched.
#include <QByteArray>

#include <vector>

class FolderWatch {
public:
    struct Change {
        bool added; // else removed
        QByteArray name;
    };

    FolderWatch() = default; // watches nothing
    // Watches the folder open as `folderFd` itself, whatever its path leads
    // to later. watching() tells whether that worked.
    explicit FolderWatch(int folderFd);
    ~FolderWatch();
    FolderWatch(FolderWatch&& other) noexcept;
    FolderWatch& operator=(FolderWatch&& other) noexcept;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return m_fd >= 0; }
    // Appends every entry added to or removed from the folder since the
    // watch began or since the last call, in their order. False when some
    // change cannot be told by name (the report overflowed, the folder
    // itself moved or went, watching stopped): the folder must be read again.
    bool takeChanges(std::vector<Change>& changes);

private:
    void stop();

    int m_fd = -1;
};
