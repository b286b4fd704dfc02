#pragma once
#include <QByteArray>
#include <QString>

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
// Keeps a copy of a file that could not be decoded beside it, as "<file>.damaged", once: the
// store may then start the file afresh.
void setAside(const QString &path);

} // namespace rv::StoreFile
