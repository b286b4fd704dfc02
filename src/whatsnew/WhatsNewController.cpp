/*
 * Decides whether a version's notes are due and shows them in a window. maybeShowWhatsNew compares
 * the version with the one last stored and works through the callbacks it is given, while the
 * controller hands m_owner the means to build the window's model.
 */
#include "whatsnew/WhatsNewController.h"

#include "infra/UserDefaults.h"
#include "infra/ValueConversion.h"
#include "settings/SettingsWindowModel.h"
#include "whatsnew/WhatsNewViewModel.h"

namespace rv {

WhatsNewController::WhatsNewController(QQmlEngine &engine, StandaloneWindowOwner::AppActions actions,
                                       std::function<QScreen *()> screen, Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_owner(engine, QUrl(QStringLiteral("qrc:/RodudoVirer/whatsnew/WhatsNewWindow.qml")), {size, size},
              std::move(actions), std::move(screen))
    , m_scheduler(scheduler)
{
}

void WhatsNewController::show(WhatsNewViewModel::NotesSource notes, const QString &version)
{
    // Read at each show, so the model gets the setting as it is then; an unset value counts as on.
    const bool reactionsOn =
        conversion::toBool(UserDefaults::standard().value(QString::fromLatin1(SettingsWindowModel::smileReactionsKey)))
            .value_or(true);
    m_owner.showWithModel(
        [&] { return new WhatsNewViewModel(std::move(notes), version, reactionsOn, m_scheduler); });
}

WhatsNewViewModel *WhatsNewController::model() const
{
    return m_owner.model<WhatsNewViewModel>();
}

void maybeShowWhatsNew(UserDefaults &defaults, bool justOnboarded, const QString &version,
                       const std::function<std::optional<WhatsNewNotes>()> &notes,
                       const std::function<void(const WhatsNewNotes &)> &show)
{
    const QString key = QString::fromLatin1(WhatsNewController::lastVersionKey);
    // After onboarding the version is stored as seen and no notes appear. Otherwise any difference
    // counts, even a step back: with "1.3" stored, "1.2" shows its notes.
    if (justOnboarded || defaults.value(key).toString() == version) {
        defaults.setValue(key, version);
        return;
    }
    const std::optional<WhatsNewNotes> found = notes();
    // Nothing is stored here, so the next call for this version looks for notes again.
    if (!found)
        return;
    show(*found);
    defaults.setValue(key, version);
}

} // namespace rv
