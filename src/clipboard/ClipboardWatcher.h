#pragma once
#include "infra/Scheduler.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <optional>

namespace rv {

class AutomationStore;
class ClipboardStore;
class Pasteboard;
namespace platform {
class ScreenLockWatch;
}

// The one road by which copies made in other programs become clips: twice a second it looks at
// the clipboard's change count and hands a new text or image to the history; where the desktop
// announces another program's change, it looks at once as well, and the next poll finds nothing
// new. It skips the program's own writes (the store's lastSelfWriteChangeCount), password-manager
// items, texts over ClipItem::longestText, and, with the "hide sensitive clips" switch on, any
// text in which the sensitive-text detector finds something. Polling pauses while the screen is
// locked.
//
// What is on the clipboard at construction is never recorded. A change is looked at only once
// the history has loaded, so a copy made during the first read is recorded right after it; and
// nothing is looked at while part of the program has borrowed the clipboard (the selected-text
// capture), whose own changes are then never taken for copies.
//
// A copied picture is read off the interface thread (another program's large picture takes a
// while to arrive, and one that is no PNG is made into one) and recorded once it is in; later
// changes wait for it, so clips keep the order they were copied in. Stopping the watcher (the
// program's quit) waits for a picture still coming and records it.
class ClipboardWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr double pollInterval = 0.5;

    // The running program's: the desktop clipboard, the system clock and the desktop's lock notices.
    ClipboardWatcher(ClipboardStore &store, AutomationStore &automation, QObject *parent = nullptr);
    ClipboardWatcher(ClipboardStore &store, AutomationStore &automation, Pasteboard &pasteboard, Scheduler &scheduler,
                     platform::ScreenLockWatch &screenLock, QObject *parent = nullptr);
    ~ClipboardWatcher() override;

    // Begins polling; calling it again while polling changes nothing.
    void start();
    // Ends polling until the next start(); an unlock of the screen does not resume it. A picture
    // still coming is waited for and recorded first.
    void stop();

private:
    // A null lock watch is the running program's, made at the first start.
    ClipboardWatcher(ClipboardStore &store, AutomationStore &automation, Pasteboard &pasteboard, Scheduler &scheduler,
                     platform::ScreenLockWatch *screenLock, QObject *parent);
    void screenLocked();
    void screenUnlocked();
    void startTimer();
    void stopTimer();
    void poll();
    void takePicture();
    void keepPicture();

    ClipboardStore *m_store;
    AutomationStore *m_automation;
    Pasteboard *m_pasteboard;
    Scheduler *m_scheduler;
    platform::ScreenLockWatch *m_screenLock;
    bool m_followsScreenLock = false;
    // The pending poll, present exactly while polling.
    std::optional<Scheduler::TaskId> m_timer;
    int m_lastChange;
    // From start() until stop(); a screen lock leaves it set.
    bool m_started = false;
    // The PNG of the copied picture that is on its way, while one is.
    QFutureWatcher<QByteArray> m_picture;
    bool m_pictureComing = false;
    // Makes pictures copied in other encodings into PNGs, one at a time.
    QThreadPool m_conversions;
};

} // namespace rv
