#include "home/DesktopEntryIcon.h"

#include "platform/DesktopEntries.h"

#include <QPainter>

namespace rv {

DesktopEntryIcon::DesktopEntryIcon(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void DesktopEntryIcon::setIcon(const QString &icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    m_loaded = desktopEntries::loadIcon(icon);
    update();
    Q_EMIT iconChanged();
}

void DesktopEntryIcon::paint(QPainter *painter)
{
    if (!m_loaded.isNull())
        m_loaded.paint(painter, boundingRect().toRect());
}

} // namespace rv
