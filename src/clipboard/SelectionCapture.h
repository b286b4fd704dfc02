#pragma once
#include <QMimeData>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace rv {

class ClipboardStore;
class Pasteboard;
class Scheduler;
class SyntheticKeys;

// Fetches the text selected in the focused program without the user copying it: saves every
// format of the clipboard, empties it, sends Control+C, watches the clipboard every 0.04 s for up
// to 0.6 s, reads the copied text and puts the earlier contents back.
//
// The clipboard is borrowed for the whole capture, so the clipboard watcher records neither the
// copied selection nor the restore, and the restore is recorded as the program's own write. One
// capture runs at a time: another one asked for meanwhile gets no text at once.
class SelectionCapture : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(std::optional<QString> text)>;

    static constexpr double pollInterval = 0.04;
    // 15 polls of 0.04 s: the capture gives up 0.6 s after the keystroke.
    static constexpr int lastPoll = 15;

    // The running program's: the desktop clipboard and keyboard and the system clock.
    explicit SelectionCapture(ClipboardStore &store, QObject *parent = nullptr);
    SelectionCapture(ClipboardStore &store, Pasteboard &pasteboard, SyntheticKeys &keys, Scheduler &scheduler,
                     QObject *parent = nullptr);
    // A capture still running puts the clipboard back; its completion is not called.
    ~SelectionCapture() override;

    // Calls `completion` exactly once with the trimmed selection, or none (no XTest, nothing
    // selected, a selection that is not text or only blanks, another capture running). Without
    // XTest or while another capture runs it is called before capture() returns, with the
    // clipboard untouched.
    void capture(Completion completion);

private:
    void poll();
    void finish();

    ClipboardStore *m_store;
    Pasteboard *m_pasteboard;
    SyntheticKeys *m_keys;
    Scheduler *m_scheduler;

    // The running capture.
    bool m_running = false;
    std::unique_ptr<QMimeData> m_saved;
    int m_before = 0;
    int m_polls = 0;
    Completion m_completion;
};

} // namespace rv
