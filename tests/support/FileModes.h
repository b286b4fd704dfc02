#pragma once
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace rv::test {

// The process umask set for the length of a test: umask(0) shows what a permissive setting
// leaves behind. Put back when the test ends.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask) : m_previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_previous); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_previous;
};

// The permission bits of `path` itself (a link is not followed), as in `ls -l`; -1 when absent.
inline int modeOf(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

inline void setMode(const QString &path, int mode)
{
    ::chmod(QFile::encodeName(path).constData(), mode_t(mode));
}

} // namespace rv::test
