#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Reading the plain file that a store rewrites whole, without ever losing one it cannot use.
namespace rv::StoreFile {

struct Content
{
    enum class Status {
        Absent,     // nothing there yet
        Unreadable, // there but cannot be opened: the store must not write over it
        Read,
    };
    Status status = Status::Absent;
    QByteArray bytes;
};

Content read(const QString &path);
// Keeps a copy of a file that could not be decoded beside it, as "<file>.damaged" (or the next
// free name after earlier copies, infra/DamagedFiles): once it is there the store may start the
// file afresh. Where the copy is; none when it could not be made, and then the store must leave
// the file alone.
std::optional<QString> setAside(const QString &path);

} // namespace rv::StoreFile
