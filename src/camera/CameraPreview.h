#pragma once
#include "camera/CameraEngine.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The camera mirror: the default camera's live image, mirrored like a mirror, cropped to fill the
// item (never letter-boxed), on black. The camera runs from the moment the preview is made (when
// a default video input exists) until it goes; without a camera, or once it stops by itself, the
// preview stays black and says nothing. Each preview has an engine of its own. With a `radius`,
// the black and the image are cut to rounded corners (a circle at half the side).
class CameraPreview : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit CameraPreview(QQuickItem *parent = nullptr);

    const CameraEngine &engine() const { return m_engine; }
    double radius() const { return m_radius; }
    void setRadius(double radius);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void radiusChanged();

protected:
    void componentComplete() override;

private:
    CameraEngine m_engine;
    double m_radius = 0;
};

} // namespace rv
