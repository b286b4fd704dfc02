#include "pelda/PeldaFiles.h"

#include "infra/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rv::PeldaFiles {

namespace {

// A regular file opened for reading, and its mode.
struct OpenedFile
{
    QFile file;
    QFileDevice::Permissions mode;
};

// Opens `path` only when it is a regular file. The type is checked before the open, without
// following a link; the open itself neither waits (a pipe put there since would hold it until a
// writer came) nor follows a link, and the type is checked again on what was opened.
bool openRegularFile(const QString &path, OpenedFile &opened)
{
    if (kindOf(path) != PeldaItem::Kind::file)
        return false;
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0
        || !opened.file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    const auto bit = [&](mode_t flag, QFileDevice::Permissions permission) {
        return (status.st_mode & flag) ? permission : QFileDevice::Permissions();
    };
    opened.mode = bit(S_IRUSR, QFileDevice::ReadOwner) | bit(S_IWUSR, QFileDevice::WriteOwner)
        | bit(S_IXUSR, QFileDevice::ExeOwner);
    return true;
}

// The shelf's copy keeps the owner's part of the source's mode, whatever the umask. The copy in the
// user's folder is made with the mode asked for, which the kernel narrows by the umask as it does
// for any program's new file. Never over an existing file.
bool copyFile(const QString &source, const QString &target, CopyFor copyFor)
{
    OpenedFile in;
    if (!openRegularFile(source, in))
        return false;
    QFileDevice::Permissions mode = in.mode;
    if (copyFor == CopyFor::usersFolder) {
        mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther;
        if (in.mode.testFlag(QFileDevice::ExeOwner))
            mode |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, mode))
        return false;
    if (copyFor == CopyFor::shelf && !out.setPermissions(mode)) {
        out.remove();
        return false;
    }
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    qint64 read = 0;
    while ((read = in.file.read(chunk.data(), chunk.size())) > 0) {
        if (out.write(chunk.constData(), read) != read)
            break;
    }
    if (read != 0 || !out.flush()) {
        out.remove();
        return false;
    }
    return true;
}

bool copyEntry(const QString &source, const QString &target, CopyFor copyFor)
{
    const QFileInfo entry(source);
    switch (kindOf(source).value_or(PeldaItem::Kind::other)) {
    case PeldaItem::Kind::file:
        return copyFile(source, target, copyFor);
    case PeldaItem::Kind::folder:
        break;
    case PeldaItem::Kind::other:
        if (entry.isSymLink())
            return QFile::link(entry.symLinkTarget(), target);
        // A pipe, a socket or a device holds no bytes of its own to keep.
        return true;
    }
    // A folder already there is left as it is; a new one in the user's folder gets the umask's
    // mode, as mkdir gives it.
    if (!(copyFor == CopyFor::shelf ? PrivateFiles::makeFolder(target) : QDir().mkpath(target)))
        return false;
    const QStringList children
        = QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &child : children) {
        if (!copyEntry(source + QLatin1Char('/') + child, target + QLatin1Char('/') + child, copyFor))
            return false;
    }
    return true;
}

} // namespace

bool copy(const QString &source, const QString &target, CopyFor copyFor)
{
    // The dropped item itself is what the user chose: a link dropped on the island keeps the
    // file it points to.
    const QString resolved = QFileInfo(source).canonicalFilePath();
    if (resolved.isEmpty())
        return false;
    switch (kindOf(resolved).value_or(PeldaItem::Kind::other)) {
    case PeldaItem::Kind::file:
        return copyFile(resolved, target, copyFor);
    case PeldaItem::Kind::folder:
        return copyEntry(resolved, target, copyFor);
    case PeldaItem::Kind::other:
        break;
    }
    return false;
}

qint64 fileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() ? info.size() : 0;
}

std::optional<PeldaItem::Kind> kindOf(const QString &path)
{
    const QFileInfo entry(path);
    if (entry.isSymLink())
        return PeldaItem::Kind::other;
    if (!entry.exists())
        return std::nullopt;
    if (entry.isDir())
        return PeldaItem::Kind::folder;
    // QFileInfo tells a regular file from a pipe, a socket or a device: only the first is a file.
    return entry.isFile() ? PeldaItem::Kind::file : PeldaItem::Kind::other;
}

} // namespace rv::PeldaFiles
