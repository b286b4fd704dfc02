#pragma once
#include <QString>

namespace rv::platform {

// An exclusive lock on a file (flock), held until release() or destruction. The kernel drops it
// when the holding process ends, however it ends, so a crashed holder never leaves it behind.
class FileLock
{
public:
    enum class Result { Held, HeldElsewhere, Unavailable };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Creates the file (0600) when missing and takes the lock without waiting. HeldElsewhere when
    // another open of the file holds it, in this process or another; Unavailable when the file
    // cannot be opened.
    Result tryLock(const QString &path);
    void release();

private:
    int m_fd = -1;
};

} // namespace rv::platform
