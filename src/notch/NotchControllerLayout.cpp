// Where the island's panel goes: the active screen, the stage size, the island's rectangle, and
// what wake, screen lock and unlock do to it.
#include "notch/NotchController.h"

#include "agenda/AgendaModel.h"
#include "music/MusicController.h"
#include "notch/NotchGeometry.h"
#include "notch/NotchPanel.h"
#include "notch/NotchShapeItem.h"
#include "notes/NotesStore.h"
#include "platform/CompositorWatch.h"
#include "platform/ScreenSafeArea.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTextStream>
#include <cstdio>

namespace rv {

namespace {

// Text for the debug trace below: a 220 by 32 size reads "(220, 32)".
QString sizeText(const QSizeF &size)
{
    return QStringLiteral("(%1, %2)").arg(QString::number(size.width()), QString::number(size.height()));
}

} // namespace

// A screen with a top inset wins over the primary one, and the first such screen in Qt's list is
// taken. With no screen at all the result is null, which rebuildForActiveScreen() checks for.
QScreen *NotchController::activeScreen()
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screenSafeArea::of(*screen).topInset > 0)
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

// Recomputes everything that depends on the screen, in order: the model's collapsed size and top
// inset, then the stage size, then the panel, and last the island's rectangle, which is worked out
// from both the model and the stage size.
void NotchController::rebuildForActiveScreen()
{
    QScreen *screen = activeScreen();
    if (!screen)
        return;
    const ScreenArea area = screenSafeArea::of(*screen);
    const NotchGeometry geometry = NotchGeometry::resolve(area);
    m_model->setCollapsedSize(geometry.rect.size());
    // The fallback height counts for nothing here: a menu bar of 28 with a housing of 38 gives 38,
    // without a housing it gives 28.
    const double topInset = std::max(screenSafeArea::menuBarInset(*screen), geometry.hasNotch ? geometry.rect.height() : 0.0);
    m_model->setTopInset(topInset);
    m_stageSize = notchLayout::stageSize(geometry.rect, topInset);
    if (qEnvironmentVariableIsSet("TESMAR_PELDA_DEBUG")) {
        QTextStream(stdout) << "[notch] hasNotch=" << (geometry.hasNotch ? "true" : "false")
                            << " topInset=" << QString::number(topInset) << " collapsed=" << sizeText(geometry.rect.size())
                            << " expanded=" << sizeText(expandedSize) << Qt::endl;
    }
    // With no panel to show, the root view still gets its rectangles; updateIslandRect() copes
    // with content that was never made.
    if (!m_desktop.showsPanel)
        return updateIslandRect();
    // The stage is centred on the housing, not on the screen: a centre at x 756 and a stage 780
    // wide put the left edge at 366.
    const QRectF frame(geometry.rect.center().x() - m_stageSize.width() / 2, screen->geometry().top(), m_stageSize.width(),
                       m_stageSize.height());
    // The panel is made once and kept; later calls only move and resize it.
    if (!m_panel)
        makePanel(frame.toRect());
    m_panel->setStageGeometry(frame.toRect());
    m_panelContent->setSize(m_stageSize);
    m_panel->show();
    m_panel->raise();
    updateIslandRect();
}

QUrl NotchController::stageSource()
{
    return QUrl(QStringLiteral("qrc:/RodudoVirer/notch/NotchStage.qml"));
}

void NotchController::makePanel(const QRect &frame)
{
    m_panel = std::make_unique<NotchPanel>(m_rootView, frame);
    // What the island loads asynchronously (its sections, its expanded content) is made in the
    // panel's idle time between frames.
    if (!m_engine.incubationController())
        m_engine.setIncubationController(m_panel->incubationController());
    // Takes over the load begun with the controller and waits for what is left of it.
    QQmlComponent component(&m_engine, stageSource());
    // The model goes in as an initial property, so it is set before the view's bindings are first
    // evaluated.
    QObject *content = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(m_model.get())}});
    // Released only now, so that the earlier load lasts until the view has been created from it.
    m_stageLoad.reset();
    // The cast gives null both when creation failed and when the root object is not an item; in
    // the second case the object still has to be deleted, and deleting null does nothing.
    m_panelContent.reset(qobject_cast<QQuickItem *>(content));
    if (!m_panelContent) {
        delete content;
        qWarning("[notch] the island view did not load: %s", qPrintable(component.errorString()));
        // An empty item takes the view's place, so the code that sizes, parents and updates the
        // content needs no further case.
        m_panelContent = std::make_unique<QQuickItem>();
    }
    // This sets the visual parent only; m_panelContent goes on owning the item.
    m_panelContent->setParentItem(m_panel->contentItem());

    m_compositor = std::make_unique<CompositorWatch>();
    // The panel and the model must agree on compositing, so both are set together: once by hand
    // for the present state, then on each change. The panel is the connection's context, so the
    // calls end with it.
    const auto followCompositor = [this] {
        m_panel->setCompositing(m_compositor->active());
        m_model->setCompositing(m_compositor->active());
    };
    connect(m_compositor.get(), &CompositorWatch::activeChanged, m_panel.get(), followCompositor);
    followCompositor();
    // The outline as it morphs, frame by frame, for a window cut to it.
    if (auto *shape = m_panelContent->findChild<NotchShapeItem *>(QStringLiteral("islandShape"))) {
        // The stage size is read at each call, so the outline stays centred after a move to a
        // screen with another stage.
        const auto followOutline = [this, shape] {
            const QRectF island = notchLayout::islandRect(m_stageSize, shape->size());
            m_panel->setOutline(island, shape->topRadius(), shape->bottomRadius());
        };
        connect(shape, &NotchShapeItem::outlineChanged, m_panel.get(), followOutline);
        followOutline();
    }
}

// Gathers any number of requests made before the event loop runs again into a single update.
void NotchController::scheduleIslandRect()
{
    if (m_islandRectQueued)
        return;
    m_islandRectQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the update, so that a request raised during it is queued anew and not
            // lost.
            m_islandRectQueued = false;
            updateIslandRect();
        },
        Qt::QueuedConnection);
}

void NotchController::updateIslandRect()
{
    const QRectF island = notchLayout::islandRect(m_stageSize, m_model->islandSize(m_model->expanded()));
    // Both rectangles are set before refreshTracking(), because its signal makes the panel read
    // them at once to shape its input and mask.
    m_rootView.setIslandRect(island);
    m_rootView.setDragHotZone(notchLayout::dragHotZone(island));
    m_rootView.refreshTracking();
    if (m_panelContent)
        m_panelContent->setProperty("islandRect", island);
}

void NotchController::systemDidWake()
{
    m_stores.agenda->refresh();
    m_stores.music->retryStream();
}

void NotchController::screenLocked()
{
    m_stores.notes->relock();
    m_model->setExpanded(false);
    m_model->setDiscreet(true);
}

// Lifts only the discreet state: the island stays collapsed and nothing here unlocks the notes
// again.
void NotchController::screenUnlocked()
{
    m_model->setDiscreet(false);
}

} // namespace rv
