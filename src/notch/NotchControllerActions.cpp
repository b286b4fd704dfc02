// The island's actions: hover, file drops, the hot keys and the toasts they raise.
#include "notch/NotchController.h"

#include "call/CallWatcher.h"
#include "clipboard/PasteStack.h"
#include "clipboard/QueuedPaste.h"
#include "clipboard/SelectionCapture.h"
#include "notch/NotchPanel.h"
#include "l10n/L10n.h"
#include "notes/NotesStore.h"
#include "ui/OnboardingStyle.h"
#include "pelda/PeldaStore.h"
#include "pelda/PeldaText.h"
#include "settings/PrivacyPageModel.h"
#include "settings/SettingsWindowController.h"
#include "settings/SettingsWindowModel.h"
#include "platform/SyntheticKeys.h"
#include "infra/AppPaths.h"
#include "infra/PrivateFiles.h"
#include "ui/Haptics.h"
#include "ui/Theme.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QUuid>

namespace rv {

namespace {

// Tap::None is set on each toast built here, so tapping one carries no action. Only the callers
// reporting a drop pass `drop`; the others leave it empty.
IslandToast toast(const char *icon, const QString &text, const QColor &tint,
                  std::optional<PeldaDropResult> drop = std::nullopt)
{
    return IslandToast{QString::fromLatin1(icon), text, tint, IslandToast::Tap::None, std::move(drop)};
}

} // namespace

// Can be called with nothing pending. Since handleExit calls it before scheduling, at most one
// collapse is ever waiting.
void NotchController::cancelPendingCollapse()
{
    if (m_pendingCollapse)
        m_scheduler.cancel(*m_pendingCollapse);
    m_pendingCollapse.reset();
}

void NotchController::handleEnter()
{
    cancelPendingCollapse();
    m_model->setHovering(true);
}

// Leaving doesn't close the island at once: it schedules a collapse after collapseDelay, which a
// handleEnter in the meantime cancels, so brushing past the edge doesn't make the island flicker.
void NotchController::handleExit()
{
    m_model->setHovering(false);
    cancelPendingCollapse();
    // No collapse is scheduled while one of these holds, and none is made up for here when it
    // ends. After a swallow, the task set in handleDropFiles does the closing.
    if (m_model->pinned() || m_model->dropActive() || m_model->peldaEating())
        return;
    m_pendingCollapse = m_scheduler.after(collapseDelay, this, [this] {
        // The task has fired, so its id is dropped first; otherwise a later cancel would be given
        // a finished task.
        m_pendingCollapse.reset();
        // Tested again because the state may have changed during the delay, for example if the
        // island was pinned meanwhile.
        if (m_model->expanded() && !m_model->pinned() && !m_model->dropActive() && !m_model->peldaEating())
            m_model->setExpanded(false);
    });
}

// Clears what the previous drop left in the model before showing the Pelda section, so a new drag
// starts with no old result and no swallow under way.
void NotchController::handleDragEnter()
{
    cancelPendingCollapse();
    m_model->setPeldaDropResult(std::nullopt);
    m_model->setPeldaDragProgress(QPointF(0.5, 0.5));
    m_model->setPeldaEating(false);
    m_model->setDropActive(true);
    m_model->setSection(IslandSection::Pelda);
    if (!m_model->expanded())
        m_model->setExpanded(true);
    updateIslandRect();
}

// Returns true as soon as one file is stored, even if others failed.
bool NotchController::handleDropFiles(const QList<QUrl> &urls)
{
    cancelPendingCollapse();
    m_model->setDropActive(false);
    int stored = 0;
    for (const QUrl &url : urls) {
        // A URL that isn't a local file never reaches the store and simply counts as failed.
        if (url.isLocalFile() && m_stores.pelda->add(url.toLocalFile()))
            ++stored;
    }
    // Failures are whatever wasn't stored: three URLs with two stored give 2 and 1. An empty list
    // gives 0 and 0, and takes the nothing-stored path below.
    const PeldaDropResult result{QUuid::createUuid(), stored, int(urls.size()) - stored};
    m_model->setPeldaDropResult(result);
    if (stored == 0) {
        m_model->setPeldaEating(false);
        return false;
    }
    m_model->setPeldaEating(true);
    Haptics::perform();
    // While the swallow lasts, peldaEating keeps handleExit from collapsing the island. The flag
    // is cleared first, then the island closes unless pinned, and only then comes the toast.
    // `result` is captured by copy because the local is gone by then.
    m_scheduler.after(swallowDuration, this, [this, result] {
        m_model->setPeldaEating(false);
        if (!m_model->pinned())
            m_model->setExpanded(false);
        flashDrop(result);
    });
    return true;
}

// One failure is enough for the warning: two stored and one failed still shows the triangle.
void NotchController::flashDrop(const PeldaDropResult &result)
{
    if (result.failed == 0)
        m_model->flash(toast("tray.and.arrow.down.fill", result.toastText(), OnboardingStyle::mint(), result));
    else
        m_model->flash(toast("exclamationmark.triangle", result.toastText(), Theme::magenta(), result));
}

// The same key opens and closes. If the panel already had the keyboard, the window noted earlier
// is kept. Without the desktop's window hooks, nothing is noted or handed back.
void NotchController::focusSearch()
{
    const std::optional<quint32> before = m_desktop.activeWindow ? m_desktop.activeWindow() : std::nullopt;
    // Read first: collapsing forgets it.
    const std::optional<quint32> back = m_windowBeforeSearch;
    // Which way the toggle went is read from expanded() afterwards.
    m_model->toggleSearch();
    if (!m_model->expanded()) {
        if (back && m_desktop.activateWindow)
            m_desktop.activateWindow(*back);
        return;
    }
    // Noted before the panel takes the keyboard; the panel itself is never the window to go back to.
    if (before && !(m_panel && m_panel->winId() == *before))
        m_windowBeforeSearch = before;
    frontOpenedIsland();
}

void NotchController::popPasteStack()
{
    m_queuedPaste->pasteNext();
}

// A note is made in either case: with no keystrokes to copy the selection, or no text captured, it
// starts empty.
void NotchController::quickNote()
{
    if (!m_desktop.keys->trusted()) {
        makeNote(std::nullopt);
        return;
    }
    // The capture answers through a callback, which may come after this controller is destroyed;
    // the QPointer is null by then.
    QPointer<NotchController> self(this);
    m_selectionCapture->capture([self](std::optional<QString> text) {
        if (self)
            self->makeNote(text);
    });
}

void NotchController::makeNote(const std::optional<QString> &text)
{
    const NoteItem note = m_stores.notes->create(NoteItem::defaultFolder(), text.value_or(QString()));
    m_stores.notes->setFocusNote(note.id);
    m_model->flash(toast("note.text", L10n::t(QStringLiteral("Nota criada")), Theme::violet()));
}

void NotchController::quickPelda()
{
    // Without synthetic keystrokes there is no selection to take; on Linux there is no trust
    // prompt to show either.
    if (!m_desktop.keys->trusted())
        return;
    QPointer<NotchController> self(this);
    m_selectionCapture->capture([self](std::optional<QString> text) {
        if (!self)
            return;
        // Empty text counts as no selection, so no blank file is stored.
        if (text && !text->isEmpty())
            self->stashTextToPelda(*text);
        else
            self->m_model->flash(toast("info.circle", L10n::t(QStringLiteral("Nada selecionado")), Theme::violet()));
    });
}

// The store takes files, so the text is written to a temporary one, added, and the temporary
// folder removed.
void NotchController::stashTextToPelda(const QString &text)
{
    // A new UUID folder for each call keeps two texts with the same file name apart.
    const QString folder = paths::privateRuntimeFolder() + QLatin1Char('/')
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString file = folder + QLatin1Char('/') + PeldaText::fileName(text, 40);
    bool stored = false;
    if (PrivateFiles::makeFolder(folder)) {
        QFile out(file);
        // Compared in UTF-8 bytes, not characters: "é" is one character but two bytes. A short
        // write counts as failure.
        if (out.open(QIODevice::WriteOnly) && out.write(text.toUtf8()) == text.toUtf8().size()) {
            // Closing flushes QFile's buffer, so the store reads the whole text.
            out.close();
            stored = m_stores.pelda->add(file).has_value();
        }
    }
    // Runs on success and failure alike, so add() must have taken the contents before it returns.
    QDir(folder).removeRecursively();
    if (stored) {
        m_model->flash(toast("tray.and.arrow.down.fill", L10n::t(QStringLiteral("Na prateleira")),
                             OnboardingStyle::mint(), PeldaDropResult{QUuid::createUuid(), 1, 0}));
    } else {
        m_model->flash(toast("info.circle", L10n::t(QStringLiteral("Falhou")), Theme::violet()));
    }
}

// Asks for the opposite of the current state, but the toast follows the result reported back, not
// the request.
void NotchController::toggleMicMute()
{
    // The watcher answers only while it exists, and this controller owns it.
    m_stores.call->setMuted(!m_stores.call->muted(), [this](CallWatcher::MuteResult result) {
        switch (result) {
        case CallWatcher::MuteResult::Muted:
            m_model->flash(toast("mic.slash.fill", L10n::t(QStringLiteral("Mudo")), Theme::violet()));
            break;
        case CallWatcher::MuteResult::Unmuted:
            m_model->flash(toast("mic.fill", L10n::t(QStringLiteral("Microfone ligado")), Theme::violet()));
            break;
        case CallWatcher::MuteResult::Unsupported:
            m_model->flash(toast("mic.slash", L10n::t(QStringLiteral("Sem controle de mudo")), Theme::violet()));
            break;
        }
    });
}

// Closes the island even when pinned, unlike the hover and drop paths.
void NotchController::panic()
{
    m_stores.notes->relock();
    m_model->setDiscreet(true);
    m_model->setExpanded(false);
    m_model->flash(toast("eye.slash", L10n::t(QStringLiteral("Modo privado")), Theme::violet()));
}

void NotchController::openIsland(IslandSection section)
{
    // Set before expanding, so the island opens already on this section.
    m_model->setSection(section);
    m_model->setExpanded(true);
    frontOpenedIsland();
}

void NotchController::frontOpenedIsland()
{
    // The pointer may have left the island a moment ago: its collapse, still to come, would
    // close what was just asked for.
    cancelPendingCollapse();
    // There may be no panel, as in tests; then only the pending collapse is cancelled.
    if (m_panel) {
        m_panel->show();
        m_panel->raise();
        m_panel->requestActivate();
    }
}

void NotchController::showRestoreOutcome(const RestoreHandover &handover)
{
    const QString text = PrivacyPageModel::restoreOutcomeText(handover.restored);
    if (handover.restored)
        m_model->flash(toast("checkmark", text, OnboardingStyle::mint()));
    else
        m_model->flash(toast("exclamationmark.triangle", text, Theme::magenta()));
    if (!handover.settingsOpen)
        return;
    // Must come before the next line, which dereferences m_settingsWindow, made on first request.
    openSettings();
    if (SettingsWindowModel *settings = m_settingsWindow->model()) {
        settings->selectSection(QStringLiteral("privacy"));
        settings->privacy()->showRestoreOutcome(handover.restored);
    }
}

} // namespace rv
