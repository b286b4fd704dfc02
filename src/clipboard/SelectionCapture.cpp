#include "clipboard/SelectionCapture.h"

#include "clipboard/ClipboardStore.h"
#include "infra/Scheduler.h"
#include "platform/Pasteboard.h"
#include "platform/SyntheticKeys.h"

namespace rv {

SelectionCapture::SelectionCapture(ClipboardStore &store, QObject *parent)
    : SelectionCapture(store, Pasteboard::system(), SyntheticKeys::system(), Scheduler::system(), parent)
{
}

SelectionCapture::SelectionCapture(ClipboardStore &store, Pasteboard &pasteboard, SyntheticKeys &keys,
                                   Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_store(&store)
    , m_pasteboard(&pasteboard)
    , m_keys(&keys)
    , m_scheduler(&scheduler)
{
}

SelectionCapture::~SelectionCapture()
{
    if (!m_running)
        return;
    m_completion = nullptr;
    finish();
}

void SelectionCapture::capture(Completion completion)
{
    if (!m_keys->trusted() || !m_pasteboard->tryBorrow()) {
        completion(std::nullopt);
        return;
    }
    m_running = true;
    m_completion = std::move(completion);
    m_polls = 0;
    m_saved = m_pasteboard->copyContents();
    // Emptied first, so that any change after the keystroke is the copied selection.
    m_pasteboard->clear();
    m_before = m_pasteboard->changeCount();
    // A keystroke that cannot be sent simply lets the capture run out.
    m_keys->post(SyntheticKeys::Chord::Copy);
    if (m_pasteboard->changeCount() != m_before)
        finish();
    else
        m_scheduler->after(pollInterval, this, [this] { poll(); });
}

void SelectionCapture::poll()
{
    if (m_pasteboard->changeCount() == m_before && ++m_polls < lastPoll) {
        m_scheduler->after(pollInterval, this, [this] { poll(); });
        return;
    }
    finish();
}

void SelectionCapture::finish()
{
    std::optional<QString> text;
    if (m_pasteboard->changeCount() != m_before)
        text = m_pasteboard->text();
    m_pasteboard->clear();
    if (m_saved)
        m_pasteboard->write(m_saved.release());
    m_store->setLastSelfWriteChangeCount(m_pasteboard->changeCount());
    m_pasteboard->giveBack();
    m_running = false;

    if (text)
        text = text->trimmed();
    if (text && text->isEmpty())
        text.reset();
    if (Completion completion = std::exchange(m_completion, nullptr))
        completion(text);
}

} // namespace rv
