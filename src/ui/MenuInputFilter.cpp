#include "ui/MenuInputFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace rv {

MenuInputFilter::MenuInputFilter(QObject *parent)
    : QObject(parent)
{
}

MenuInputFilter::~MenuInputFilter()
{
    if (m_watching)
        QCoreApplication::instance()->removeEventFilter(this);
}

std::optional<MenuInputFilter::Key> MenuInputFilter::menuKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Choose;
    case Qt::Key_Escape:
        return Key::Close;
    default:
        return std::nullopt;
    }
}

void MenuInputFilter::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    m_holdingPress = false;
    watch();
    Q_EMIT windowChanged();
}

void MenuInputFilter::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    watch();
    Q_EMIT activeChanged();
}

QVariantList MenuInputFilter::faces() const
{
    QVariantList faces;
    for (QQuickItem *face : m_faces)
        faces.append(QVariant::fromValue(face));
    return faces;
}

void MenuInputFilter::setFaces(const QVariantList &faces)
{
    m_faces.clear();
    for (const QVariant &face : faces) {
        if (auto *item = qobject_cast<QQuickItem *>(face.value<QObject *>()))
            m_faces.append(item);
    }
    Q_EMIT facesChanged();
}

void MenuInputFilter::setPressable(QQuickItem *item)
{
    if (m_pressable == item)
        return;
    m_pressable = item;
    Q_EMIT pressableChanged();
}

void MenuInputFilter::watch()
{
    const bool wanted = m_window && (m_active || m_holdingPress);
    if (wanted == m_watching)
        return;
    m_watching = wanted;
    // The application's filter: it sees a key or a press at the window, before the window hands
    // it to the item with the focus or under the pointer.
    if (wanted)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool MenuInputFilter::onMenu(const QPointF &scenePoint) const
{
    for (QQuickItem *item : m_faces + QList<QPointer<QQuickItem>>{m_pressable}) {
        if (item && item->isVisible() && item->contains(item->mapFromScene(scenePoint)))
            return true;
    }
    return false;
}

bool MenuInputFilter::eventFilter(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (m_active && receiver == m_window) {
            if (const std::optional<Key> key = menuKey(static_cast<QKeyEvent *>(event)->key())) {
                Q_EMIT keyPressed(*key);
                return true;
            }
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (receiver != m_window)
            return false;
        if (m_holdingPress)
            return true;
        if (!m_active || onMenu(static_cast<QMouseEvent *>(event)->scenePosition()))
            return false;
        m_holdingPress = true;
        Q_EMIT pressedOutside();
        return true;
    case QEvent::MouseMove:
        return receiver == m_window && m_holdingPress;
    case QEvent::MouseButtonRelease:
        if (receiver != m_window || !m_holdingPress)
            return false;
        // The press ends with its last button.
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
            m_holdingPress = false;
            watch();
        }
        return true;
    default:
        return false;
    }
}

} // namespace rv
