#include "ui/StandaloneWindowOwner.h"

#include "infra/FreedMemory.h"
#include "ui/ActivationPolicyCoordinator.h"
#include "ui/StandaloneMenus.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QScreen>

namespace rv {

namespace {

QList<StandaloneWindowOwner *> &owners()
{
    static QList<StandaloneWindowOwner *> list;
    return list;
}

// Every picture item under `item` lets its picture go.
void dropPictures(QQuickItem *item)
{
    for (QQuickItem *child : item->childItems()) {
        if (child->inherits("QQuickImageBase"))
            QQmlProperty::write(child, QStringLiteral("source"), QUrl());
        dropPictures(child);
    }
}

// A picture on screen is a texture of the scene graph's render context, deleted as the first frame
// after its item let it go ends its synchronisation. The software scene graph shares that context
// between all windows, and a window deleted whole frees its own scene graph before its items: the
// textures of its pictures would wait for a frame of another window, and the collapsed island
// seldom draws. So a closed window lets its pictures go and draws once more, off screen.
void releasePictures(QQuickWindow &closed)
{
    dropPictures(closed.contentItem());
    if (closed.rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        closed.grabWindow();
}

} // namespace

StandaloneWindowOwner::StandaloneWindowOwner(QQmlEngine &engine, QUrl source, Frame frame, AppActions actions,
                                             std::function<QScreen *()> screen, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_source(std::move(source))
    , m_frame(frame)
    , m_actions(std::move(actions))
    , m_screen(std::move(screen))
{
    if (!m_actions.quit)
        m_actions.quit = [] { QCoreApplication::quit(); };
    owners().append(this);
}

StandaloneWindowOwner::~StandaloneWindowOwner()
{
    owners().removeOne(this);
    if (m_window) {
        // Deleted, not closed: the hiding on its way out is not counted out a second time, nor
        // handled as a close of a window already half gone.
        QQuickWindow *open = m_window;
        m_window = nullptr;
        delete open;
        ActivationPolicyCoordinator::windowClosed();
    }
}

QQuickWindow *StandaloneWindowOwner::show(const std::function<QVariantMap()> &properties)
{
    if (m_window) {
        if (m_window->visibility() == QWindow::Minimized)
            m_window->showNormal();
        m_window->raise();
        m_window->requestActivate();
        return m_window;
    }

    QQmlComponent component(&m_engine, m_source);
    QVariantMap initial = properties ? properties() : QVariantMap();
    initial.insert(QStringLiteral("owner"), QVariant::fromValue(this));
    QObject *built = component.createWithInitialProperties(initial);
    auto *window = qobject_cast<QQuickWindow *>(built);
    if (!window) {
        delete built;
        qWarning("[window] %s did not load: %s", qPrintable(m_source.toString()), qPrintable(component.errorString()));
        return nullptr;
    }
    ActivationPolicyCoordinator::windowOpened();
    m_window = window;
    // Closing hides the window (minimising does not).
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            forget();
    });

    const QSize menuBar(0, menuBarHeight());
    window->setMinimumSize(m_frame.minimumSize + menuBar);
    QScreen *screen = m_screen ? m_screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect frame(QPoint(0, 0), m_frame.size + menuBar);
    if (screen) {
        window->setScreen(screen);
        frame.moveCenter(screen->availableGeometry().center());
    }
    window->setGeometry(frame);
    window->show();
    window->raise();
    window->requestActivate();
    return window;
}

QQuickWindow *StandaloneWindowOwner::showWithModel(const std::function<QObject *()> &model)
{
    QPointer<QObject> built;
    QQuickWindow *window = show([&] {
        built = model();
        QQmlEngine::setObjectOwnership(built, QQmlEngine::CppOwnership);
        return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(built.data())}};
    });
    if (built && window)
        built->setParent(window);
    else
        delete built.data();
    return window;
}

void StandaloneWindowOwner::forget()
{
    if (!m_window)
        return;
    QQuickWindow *closed = m_window;
    m_window = nullptr;
    releasePictures(*closed);
    // What the window's pictures and items used goes back to the system once they are gone (the
    // allocator would keep it for its next requests): the items of its lists are deleted after the
    // window itself, so that comes after them.
    connect(closed, &QObject::destroyed, [] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { freedMemory::returnFreed(); }, Qt::QueuedConnection);
    });
    closed->deleteLater();
    Q_EMIT windowClosed();
    ActivationPolicyCoordinator::windowClosed();
}

bool StandaloneWindowOwner::anyShown()
{
    for (const StandaloneWindowOwner *owner : owners()) {
        if (owner->m_window && owner->m_window->isVisible() && owner->m_window->visibility() != QWindow::Minimized)
            return true;
    }
    return false;
}

void StandaloneWindowOwner::minimiseAll()
{
    for (const StandaloneWindowOwner *owner : owners()) {
        if (owner->m_window)
            owner->m_window->showMinimized();
    }
}

void StandaloneWindowOwner::openSettings()
{
    if (m_actions.openSettings)
        m_actions.openSettings();
}

void StandaloneWindowOwner::hideAll()
{
    minimiseAll();
}

void StandaloneWindowOwner::quit()
{
    m_actions.quit();
}

QVariantList StandaloneWindowOwner::enabledEntries(const QVariantList &menuEntries) const
{
    QObject *focus = m_window ? m_window->activeFocusItem() : nullptr;
    QVariantList entries = menuEntries;
    for (QVariant &entry : entries) {
        QVariantMap line = entry.toMap();
        const QString action = line.value(QStringLiteral("action")).toString();
        if (standaloneMenus::isEditAction(action))
            line.insert(QStringLiteral("enabled"), standaloneMenus::canEdit(focus, action));
        entry = line;
    }
    return entries;
}

void StandaloneWindowOwner::perform(const QString &action)
{
    if (action == QLatin1String("settings"))
        openSettings();
    else if (action == QLatin1String("hide"))
        hideAll();
    else if (action == QLatin1String("quit"))
        quit();
    else if (m_window)
        standaloneMenus::edit(m_window->activeFocusItem(), action);
}

} // namespace rv
