#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QMutex>
#include <QString>
#include <functional>

// Every store writes its files through here. After a backup has been restored, the running
// stores must not write their old state over the restored files: writes are suspended for the
// rest of the process and the program restarts.
namespace rv::StoreWrites {

// Replaces the file atomically (a temporary file beside it, then a rename), owner-only (0600)
// whatever the umask or the mode of the file it replaces. False, with nothing written, when the
// write fails or writes are suspended.
bool writeAtomically(const QString &path, const QByteArray &bytes);
// The same with the bytes made as they are written: `fill` puts them in the temporary file piece
// by piece (a file of tens of megabytes is never whole in memory) and answers false to give the
// write up. For a file that writes on more than one thread may race to replace, `stillWanted` is
// asked once the bytes are all in, with `placing` held from then until the file is in place, so
// a write that a newer one has made needless (false) is discarded and never put over it.
bool writeAtomically(const QString &path, const std::function<bool(QIODevice &file)> &fill, QMutex &placing,
                     const std::function<bool()> &stillWanted);

void suspend();
bool suspended();
// Suspends without telling anyone: the program is erasing its data and quitting, and nothing
// written during the shutdown may bring any of it back.
void stopForQuit();
// Told once, when writes are suspended (the application restarts itself).
void setOnSuspend(std::function<void()> onSuspend);
// Told on the writing thread when a write has its bytes in the temporary file and is about to
// put it in place: the write is still under way there, and a suspension waits for it.
void setBeforeReplace(std::function<void()> beforeReplace);
// Writes allowed again and no one to tell, as in a new process. The running program never
// resumes writing (it restarts instead); every test starts from here.
void reset();

} // namespace rv::StoreWrites
