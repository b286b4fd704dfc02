/*
 * Opens the introduction's window and records its end. The constructor fills in services that were
 * not given, `show` sizes the window for the screen and hands the owner a factory for the view
 * models, and the owner's `windowClosed` signal leads to `windowWillClose`, which stores the flag
 * and calls back.
 */
#include "onboarding/OnboardingController.h"

#include "agenda/CalendarSource.h"
#include "infra/UserDefaults.h"
#include "onboarding/OnboardingViewModel.h"
#include "onboarding/TrustCenterViewModel.h"
#include "platform/A11ySettings.h"
#include "platform/LoginItem.h"
#include "platform/SyntheticKeys.h"
#include "platform/Workspace.h"

#include <QGuiApplication>
#include <QScreen>

namespace rv {

std::unique_ptr<Permissions> OnboardingController::desktopPermissions()
{
    const CalendarSource calendars = CalendarSource::standard();
    Permissions::Desktop desktop;
    desktop.calendarFolder = calendars.ownFolder();
    desktop.otherCalendarFolder = calendars.evolutionFolder();
    desktop.workspace = &Workspace::system();
    desktop.trusted = [] { return SyntheticKeys::system().trusted(); };
    desktop.loginEnabled = &LoginItem::enabled;
    desktop.toggleLogin = &LoginItem::toggle;
    return Permissions::onDesktop(std::move(desktop));
}

// `screen` is copied into `m_owner` before it is moved into `m_screen`; this relies on `m_owner`
// being declared first in the class.
OnboardingController::OnboardingController(QQmlEngine &engine, StandaloneWindowOwner::AppActions actions,
                                           std::function<QScreen *()> screen, OnboardingServices services, QObject *parent)
    : QObject(parent)
    , m_owner(engine, QUrl(QStringLiteral("qrc:/RodudoVirer/onboarding/OnboardingWindow.qml")),
              {sizeWithoutScreen, minimumSize}, std::move(actions), screen)
    , m_screen(std::move(screen))
    , m_services(std::move(services))
{
    // After these three fallbacks no service is null, so `show` and `windowWillClose` use them
    // unchecked.
    if (!m_services.permissions)
        m_services.permissions = &OnboardingController::desktopPermissions;
    if (!m_services.defaults)
        m_services.defaults = &UserDefaults::standard();
    if (!m_services.a11y)
        m_services.a11y = &A11ySettings::shared();
    connect(&m_owner, &StandaloneWindowOwner::windowClosed, this, &OnboardingController::windowWillClose);
}

QSize OnboardingController::contentSize(std::optional<QSize> available)
{
    // A 1920 × 1080 area leaves 1872 × 1032 and is capped to 920 × 720; 900 × 700 gives 852 × 652.
    // There is no lower bound here: `minimumSize` travels separately.
    const QSize room = available ? *available - QSize(screenMargin, screenMargin) : sizeWithoutScreen;
    return room.boundedTo(largestSize);
}

void OnboardingController::show(std::function<void()> onFinish)
{
    m_onFinish = std::move(onFinish);
    QScreen *screen = m_screen ? m_screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    m_owner.setFrame({contentSize(screen ? std::optional<QSize>(screen->availableSize()) : std::nullopt), minimumSize});
    m_owner.showWithModel([this] {
        // Created without a parent: the `OnboardingViewModel` constructor adopts it.
        auto *trust = new TrustCenterViewModel(m_services.permissions());
        return new OnboardingViewModel(OnboardingViewModel::parseStep(qEnvironmentVariable("SNAP_ONBOARD_STEP")),
                                       trust, *m_services.a11y);
    });
}

void OnboardingController::windowWillClose()
{
    if (m_finished)
        return;
    // Set before the callback runs, so a close reported again from within it returns early.
    m_finished = true;
    m_services.defaults->setValue(QString::fromLatin1(key), true);
    if (m_onFinish)
        m_onFinish();
}

OnboardingViewModel *OnboardingController::model() const
{
    return m_owner.model<OnboardingViewModel>();
}

} // namespace rv
