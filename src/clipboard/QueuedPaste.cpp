#include "clipboard/QueuedPaste.h"

#include "clipboard/ClipboardStore.h"
#include "clipboard/PasteStack.h"
#include "infra/Scheduler.h"
#include "platform/KeyPaste.h"
#include "platform/Pasteboard.h"

#include <QGuiApplication>

namespace rv {

QueuedPaste::QueuedPaste(PasteStack &stack, ClipboardStore &store, QObject *parent)
    : QueuedPaste(stack, store, Pasteboard::system(), SyntheticKeys::system(), Scheduler::system(),
                  [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, parent)
{
}

QueuedPaste::QueuedPaste(PasteStack &stack, ClipboardStore &store, Pasteboard &pasteboard, SyntheticKeys &keys,
                         Scheduler &scheduler, std::function<bool()> programIsActive, QObject *parent)
    : QObject(parent)
    , m_stack(&stack)
    , m_store(&store)
    , m_pasteboard(&pasteboard)
    , m_keys(&keys)
    , m_scheduler(&scheduler)
    , m_programIsActive(std::move(programIsActive))
{
}

void QueuedPaste::pasteNext()
{
    if (!moveNextToClipboard() || m_programIsActive())
        return;
    // Without XTest the entry simply stays on the clipboard for the user to paste.
    m_scheduler->after(keystrokeDelay, this, [this] { KeyPaste::paste(*m_keys); });
}

bool QueuedPaste::moveNextToClipboard()
{
    const std::optional<QString> next = m_stack->popNext();
    if (!next)
        return false;
    m_pasteboard->writeText(*next);
    m_store->setLastSelfWriteChangeCount(m_pasteboard->changeCount());
    return true;
}

} // namespace rv
