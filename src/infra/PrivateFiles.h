#pragma once
#include <QFileDevice>
#include <QString>

// The program's folders are 0700 and its files 0600 whatever the umask: notes, clips, keys and
// the rest are nobody else's to read on a shared machine. Every folder the program makes and
// every file it writes or copies goes through here (files written whole through StoreWrites).
namespace rv::PrivateFiles {

// What every file of the program is written with: read and write for the owner alone.
inline constexpr QFileDevice::Permissions fileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates `path` and whichever of its parents are missing, each 0700; folders already there
// are left as they are. Whether `path` is a folder afterwards.
bool makeFolder(const QString &path);

// What a folder shared with the user's other programs turned out to be.
enum class Claim {
    ownerOnly,  // the user's, 0700 now
    otherOwner, // another user's: left as it is, and nothing of the program may go there
    unavailable // neither there nor made (a file in the way, a parent that cannot be written)
};
// Makes `path` as makeFolder does, or takes the folder already there when `owner` owns it and
// narrows it to 0700 (whoever made it may have made it wider).
Claim claimFolder(const QString &path, uint owner);

// Copies `source` to `target` (which must not exist, as QFile::copy) with the source's mode
// narrowed to the owner's part: a copy is never readable by more people than the owner.
bool copy(const QString &source, const QString &target);

// Takes the group's and others' permissions off `root` and everything under it, as earlier
// versions left them. Symbolic links are neither followed nor changed.
void tighten(const QString &root);

} // namespace rv::PrivateFiles
