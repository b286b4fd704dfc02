#pragma once
#include "ui/StandaloneWindowOwner.h"
#include "platform/Permissions.h"

#include <QObject>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

namespace rv {

class A11ySettings;
class OnboardingViewModel;
class UserDefaults;

// What the introduction reads; the program's own where not given.
struct OnboardingServices
{
    std::function<std::unique_ptr<Permissions>()> permissions;
    UserDefaults *defaults = nullptr;
    A11ySettings *a11y = nullptr;
};

// The window of the first-run introduction. However it closes, the introduction is done: the
// controller records that once under `key`, calls back whoever opened it and drops the window; a
// controller finishes only once. It shows at most one window: its callers see to that.
class OnboardingController : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *key = "rodudovirer.didOnboard";
    static constexpr QSize largestSize{920, 720};
    static constexpr QSize sizeWithoutScreen{872, 672};
    static constexpr QSize minimumSize{560, 540};
    // Left free of the screen's available area, in each dimension.
    static constexpr int screenMargin = 48;

    // The permissions of the desktop the program runs on.
    static std::unique_ptr<Permissions> desktopPermissions();

    OnboardingController(QQmlEngine &engine, StandaloneWindowOwner::AppActions actions,
                         std::function<QScreen *()> screen, OnboardingServices services = {}, QObject *parent = nullptr);

    // The window's content size on a screen whose available area is `available` (none: no screen).
    static QSize contentSize(std::optional<QSize> available);

    // Opens the window; `onFinish` runs when the introduction finishes.
    void show(std::function<void()> onFinish);
    // The window closed, by any way: finishes, the first time only.
    void windowWillClose();

    bool finished() const { return m_finished; }
    QQuickWindow *window() const { return m_owner.window(); }
    OnboardingViewModel *model() const;

private:
    StandaloneWindowOwner m_owner;
    std::function<QScreen *()> m_screen;
    OnboardingServices m_services;
    std::function<void()> m_onFinish;
    bool m_finished = false;
};

} // namespace rv
