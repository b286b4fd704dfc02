#pragma once
#include "ui/StandaloneWindowOwner.h"
#include "whatsnew/WhatsNewNotes.h"
#include "whatsnew/WhatsNewViewModel.h"

#include <QObject>
#include <functional>
#include <optional>

namespace rv {

class Scheduler;
class UserDefaults;

// The one release-notes window, made on first use and kept; only the window comes and goes.
class WhatsNewController : public QObject
{
    Q_OBJECT
public:
    static constexpr QSize size{680, 720};
    // The last version whose notes were shown (or that needs none: a fresh user's first run).
    static constexpr const char *lastVersionKey = "rodudovirer.lastWhatsNewVersion";

    WhatsNewController(QQmlEngine &engine, StandaloneWindowOwner::AppActions actions,
                       std::function<QScreen *()> screen, Scheduler &scheduler, QObject *parent = nullptr);

    // Fronts the open window with the notes it has; otherwise opens one over `notes` of `version`.
    void show(WhatsNewViewModel::NotesSource notes, const QString &version);

    QQuickWindow *window() const { return m_owner.window(); }
    WhatsNewViewModel *model() const;

private:
    StandaloneWindowOwner m_owner;
    Scheduler &m_scheduler;
};

// At launch: the first launch of a version with notes shows them once. `justOnboarded` (a first
// run just finished) records the version without showing anything, so a fresh user sees no notes
// for what they just installed. A version without notes records nothing and is asked again at the
// next launch.
void maybeShowWhatsNew(UserDefaults &defaults, bool justOnboarded, const QString &version,
                       const std::function<std::optional<WhatsNewNotes>()> &notes,
                       const std::function<void(const WhatsNewNotes &)> &show);

} // namespace rv
