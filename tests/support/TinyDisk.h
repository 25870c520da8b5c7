#pragma once

#include <QString>

// A real filesystem that tests can run out of space: a small tmpfs mounted
// over a folder. Its mount lives in a mount namespace private to the test
// process, so nothing outside the test sees it and it goes with the process.
class TinyDisk
{
public:
    // Moves the process into a private mount namespace: directly as root,
    // otherwise as root of a new user namespace. The kernel allows this only
    // while the process has a single thread, so it is the first thing main()
    // does. Returns why it failed, empty on success.
    static QString enterPrivateMounts();

    // Mounts a tmpfs of `bytes` over the folder, creating it when missing.
    TinyDisk(const QString &folder, qint64 bytes);
    ~TinyDisk();
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;

    // Empty once mounted, otherwise the reason it could not be.
    const QString &failure() const { return m_failure; }

    // Takes all free space with a filler file but `spare` bytes (rounded up
    // to whole pages, the unit tmpfs hands out). Files that end inside a page
    // can still grow to its end, as on any full disk.
    void fill(qint64 spare = 0);
    // Gives the filler's space back.
    void release();

    // Makes the whole disk read-only, and writable again: writes are refused
    // even to root, unlike with permission bits.
    void refuseWrites();
    void allowWrites();

private:
    QString m_folder;
    QString m_failure;
};
