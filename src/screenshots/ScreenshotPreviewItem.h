#pragma once
#include "screenshots/ScreenshotDetailModel.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The detail pane's picture: the screenshot its model read, scaled to fit the item with its
// aspect ratio kept and nothing cut off. Nothing is drawn while there is no picture.
class ScreenshotPreviewItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScreenshotPreview)
    Q_PROPERTY(rv::ScreenshotDetailModel *detail READ detail WRITE setDetail NOTIFY detailChanged)
public:
    explicit ScreenshotPreviewItem(QQuickItem *parent = nullptr);

    ScreenshotDetailModel *detail() const { return m_detail; }
    void setDetail(ScreenshotDetailModel *detail);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void detailChanged();

private:
    QPointer<ScreenshotDetailModel> m_detail;
};

} // namespace rv
