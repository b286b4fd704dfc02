#pragma once
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QSize>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QScreen;

namespace rv {

// Owns the one window of a standalone view (clipboard, notes, settings…) built from a window of
// the module on the program's engine. The window is counted among the open windows from its
// build to its close; after a close the next show builds it afresh, with fresh state.
//
// The window hands the application's shortcuts and its menu bar's entries back here
// (StandaloneWindow.qml). The menu bar sits above the view: the window is that much taller than
// its frame says.
class StandaloneWindowOwner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller of a window")
    Q_PROPERTY(int menuBarHeight READ menuBarHeight CONSTANT)
public:
    static constexpr int menuBarHeight() { return 28; }
    // What the application's shortcuts do.
    struct AppActions
    {
        // Opens the settings; nothing while the program has none.
        std::function<void()> openSettings;
        // Quits in order (the default: QCoreApplication::quit).
        std::function<void()> quit;
    };

    struct Frame
    {
        QSize size;
        QSize minimumSize;
    };

    // `source` is a window of the module; `screen` gives the screen to centre a new window on.
    StandaloneWindowOwner(QQmlEngine &engine, QUrl source, Frame frame, AppActions actions,
                          std::function<QScreen *()> screen, QObject *parent = nullptr);
    ~StandaloneWindowOwner() override;

    // Fronts the open window; otherwise counts a new one, builds it with `properties()` and the
    // owner, and shows it centred. Null when the window cannot be built.
    QQuickWindow *show(const std::function<QVariantMap()> &properties);
    // The same, for a window whose view is driven by a model: a new window is built with `model()`
    // as its "model" property and then owns it; a model that no window took is dropped.
    QQuickWindow *showWithModel(const std::function<QObject *()> &model);
    QQuickWindow *window() const { return m_window; }
    // The frame of the next window built; an open window keeps its own.
    void setFrame(Frame frame) { m_frame = frame; }
    // The open window's model; null without a window.
    template <typename Model>
    Model *model() const
    {
        return m_window ? m_window->findChild<Model *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    // Whether any standalone window is shown and not minimised.
    static bool anyShown();
    static void minimiseAll();

    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void hideAll();
    Q_INVOKABLE void quit();

    // The entries of a menu of the menu bar (StandaloneMenus) as they stand now: each edit entry
    // says whether it can act on the focused text field ("enabled").
    Q_INVOKABLE QVariantList enabledEntries(const QVariantList &entries) const;
    // Runs a menu entry: an application action, or an edit action on the window's focused text
    // field.
    Q_INVOKABLE void perform(const QString &action);

Q_SIGNALS:
    // The open window was closed, however that happened, and dropped; it is counted out right
    // after this, once.
    void windowClosed();

private:
    void forget();

    QQmlEngine &m_engine;
    QUrl m_source;
    Frame m_frame;
    AppActions m_actions;
    std::function<QScreen *()> m_screen;
    QPointer<QQuickWindow> m_window;
};

} // namespace rv
