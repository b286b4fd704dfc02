#include "clipboard/ClipboardWatcher.h"

#include "automation/AutomationStore.h"
#include "automation/Sensitive.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/CopiedPicture.h"
#include "images/PngBytes.h"
#include "platform/Pasteboard.h"
#include "platform/ScreenLockWatch.h"

#include <QtConcurrent>

namespace rv {

ClipboardWatcher::ClipboardWatcher(ClipboardStore &store, AutomationStore &automation, QObject *parent)
    : ClipboardWatcher(store, automation, Pasteboard::system(), Scheduler::system(), nullptr, parent)
{
}

ClipboardWatcher::ClipboardWatcher(ClipboardStore &store, AutomationStore &automation, Pasteboard &pasteboard,
                                   Scheduler &scheduler, platform::ScreenLockWatch &screenLock, QObject *parent)
    : ClipboardWatcher(store, automation, pasteboard, scheduler, &screenLock, parent)
{
}

ClipboardWatcher::ClipboardWatcher(ClipboardStore &store, AutomationStore &automation, Pasteboard &pasteboard,
                                   Scheduler &scheduler, platform::ScreenLockWatch *screenLock, QObject *parent)
    : QObject(parent)
    , m_store(&store)
    , m_automation(&automation)
    , m_pasteboard(&pasteboard)
    , m_scheduler(&scheduler)
    , m_screenLock(screenLock)
    , m_lastChange(pasteboard.changeCount())
{
    m_conversions.setMaxThreadCount(1);
    connect(&m_picture, &QFutureWatcherBase::finished, this, &ClipboardWatcher::keepPicture);
    // Only while polling: a stopped or locked watcher looks at nothing.
    pasteboard.setOnOutsideChange([this] {
        if (m_timer)
            poll();
    });
}

ClipboardWatcher::~ClipboardWatcher()
{
    m_pasteboard->setOnOutsideChange({});
    m_picture.waitForFinished();
}

void ClipboardWatcher::start()
{
    if (!m_followsScreenLock) {
        // The running program's lock notices come over the session and system bus, whose
        // connections the island's first frame need not wait for: they are made at the first start.
        if (!m_screenLock)
            m_screenLock = &platform::ScreenLockWatch::system();
        connect(m_screenLock, &platform::ScreenLockWatch::locked, this, &ClipboardWatcher::screenLocked);
        connect(m_screenLock, &platform::ScreenLockWatch::unlocked, this, &ClipboardWatcher::screenUnlocked);
        m_followsScreenLock = true;
    }
    m_started = true;
    if (!m_timer)
        startTimer();
}

void ClipboardWatcher::stop()
{
    m_started = false;
    stopTimer();
    if (m_pictureComing) {
        m_picture.waitForFinished();
        keepPicture();
    }
}

void ClipboardWatcher::screenLocked()
{
    stopTimer();
}

void ClipboardWatcher::screenUnlocked()
{
    if (m_started && !m_timer)
        startTimer();
}

// The first poll comes one interval after the start, never at once.
void ClipboardWatcher::startTimer()
{
    m_timer = m_scheduler->after(pollInterval, this, [this] {
        startTimer();
        poll();
    });
}

void ClipboardWatcher::stopTimer()
{
    if (m_timer)
        m_scheduler->cancel(*m_timer);
    m_timer.reset();
}

void ClipboardWatcher::poll()
{
    // Left unconsumed: looked at again by the first poll after the load, the capture or the picture.
    if (!m_store->loaded() || m_pasteboard->isBorrowed() || m_pictureComing)
        return;
    const int change = m_pasteboard->changeCount();
    if (change == m_lastChange)
        return;
    m_lastChange = change;
    if (change == m_store->lastSelfWriteChangeCount())
        return;
    if (m_pasteboard->isConcealed() || m_pasteboard->isTransient())
        return;

    // A text of blanks only still takes the text road (where the store drops it): no image is
    // tried for it.
    if (const std::optional<QString> text = m_pasteboard->text(); text && !text->isEmpty()) {
        if (text->size() > ClipItem::longestText)
            return;
        if (m_automation->hideSensitiveClips() && !Sensitive::detections(*text).isEmpty())
            return;
        m_store->record(*text);
        return;
    }
    takePicture();
}

void ClipboardWatcher::takePicture()
{
    QFuture<QByteArray> png;
    if (const std::optional<QString> format = copiedPicture::offeredFormat(m_pasteboard->types())) {
        png = m_pasteboard->fetch(*format).then(&m_conversions, &copiedPicture::asPng);
    } else if (const QImage image = m_pasteboard->image(); !image.isNull()) {
        png = QtConcurrent::run(&m_conversions, &pngBytes::encode, image);
    } else {
        return;
    }
    m_pictureComing = true;
    m_picture.setFuture(png);
}

void ClipboardWatcher::keepPicture()
{
    if (!std::exchange(m_pictureComing, false))
        return;
    const QByteArray png = m_picture.future().result();
    if (!png.isEmpty())
        m_store->recordPng(png);
}

} // namespace rv
