#pragma once
#include <QObject>
#include <functional>

namespace rv {

class ClipboardStore;
class Pasteboard;
class PasteStack;
class Scheduler;
class SyntheticKeys;

// Pastes the paste queue one entry at a time. The entry goes onto the clipboard as the program's
// own write (recorded in the store's lastSelfWriteChangeCount, so it never becomes a clip); the
// paste hot key then sends Control+V to the focused program, unless this program is the active
// one, where the entry is only left on the clipboard.
class QueuedPaste : public QObject
{
    Q_OBJECT
public:
    // The pause between the hot key and the keystroke.
    static constexpr double keystrokeDelay = 0.03;

    // The running program's: the desktop clipboard and keyboard, the system clock, and the
    // application's own active state.
    QueuedPaste(PasteStack &stack, ClipboardStore &store, QObject *parent = nullptr);
    QueuedPaste(PasteStack &stack, ClipboardStore &store, Pasteboard &pasteboard, SyntheticKeys &keys,
                Scheduler &scheduler, std::function<bool()> programIsActive, QObject *parent = nullptr);

    // The paste hot key. An empty queue changes nothing.
    void pasteNext();
    // Moves the oldest entry onto the clipboard, without a keystroke; false when the queue is empty.
    bool moveNextToClipboard();

private:
    PasteStack *m_stack;
    ClipboardStore *m_store;
    Pasteboard *m_pasteboard;
    SyntheticKeys *m_keys;
    Scheduler *m_scheduler;
    std::function<bool()> m_programIsActive;
};

} // namespace rv
