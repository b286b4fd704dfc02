#pragma once
#include "ui/StandaloneWindowOwner.h"
#include "settings/SettingsWindowModel.h"

#include <QObject>
#include <optional>

namespace rv {

// The one settings window, made on the first open and kept for the process; only the window
// comes and goes. A second open fronts it.
class SettingsWindowController : public QObject
{
    Q_OBJECT
public:
    static constexpr QSize largestSize{980, 740};
    static constexpr QSize minimumSize{680, 520};

    SettingsWindowController(QQmlEngine &engine, StandaloneWindowOwner::AppActions actions,
                             std::function<QScreen *()> screen, QObject *parent = nullptr);

    // The size of a new window on a screen whose free area is `available`, 48 points inside it
    // each way and no larger than the largest size (the largest size without a screen).
    static QSize windowSize(std::optional<QSize> available);

    // Fronts the open window, or builds a new one over a model that `model()` makes.
    void show(const std::function<SettingsWindowModel *()> &model);

    QQuickWindow *window() const { return m_owner.window(); }
    SettingsWindowModel *model() const { return m_owner.model<SettingsWindowModel>(); }

private:
    std::function<QScreen *()> m_screen;
    StandaloneWindowOwner m_owner;
};

} // namespace rv
