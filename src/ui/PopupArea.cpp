#include "ui/PopupArea.h"

namespace rv {

PopupArea::PopupArea(QQuickItem *parent)
    : QQuickItem(parent)
{
}

PopupArea *PopupArea::around(QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (auto *area = qobject_cast<PopupArea *>(item))
            return area;
    }
    return nullptr;
}

void PopupArea::setSettled(bool settled)
{
    if (m_settled == settled)
        return;
    m_settled = settled;
    Q_EMIT settledChanged();
}

void PopupArea::setSideInset(double inset)
{
    if (qFuzzyCompare(m_sideInset, inset))
        return;
    m_sideInset = inset;
    Q_EMIT sideInsetChanged();
}

} // namespace rv
