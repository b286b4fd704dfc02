#pragma once
#include "pelda/PeldaPreview.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// One drawn page of the PDF a peek shows, fitted into the item.
class PeldaPdfPage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::PeldaPreview *preview READ preview WRITE setPreview NOTIFY sourceChanged)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY sourceChanged)
    // Height over width of the page; 0 before it is drawn.
    Q_PROPERTY(double aspect READ aspect NOTIFY sourceChanged)
public:
    explicit PeldaPdfPage(QQuickItem *parent = nullptr);

    PeldaPreview *preview() const { return m_preview; }
    void setPreview(PeldaPreview *preview);
    int pageIndex() const { return m_index; }
    void setPageIndex(int index);
    double aspect() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();

private:
    QImage page() const;

    QPointer<PeldaPreview> m_preview;
    int m_index = 0;
};

} // namespace rv
