#pragma once
#include "ui/CompanionPose.h"

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The companion's drawn face, scaled into the item from its 100 x 88 face box. With `character`
// set it draws the whole mascot: the face moved, tilted and stretched by the pose, and the
// floating heart and sparkles; without it, the bare face for hosts that drive the pose
// themselves. Pose values are plain properties, so the views animate the outlines themselves.
class SmileFace : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double eyes READ eyes WRITE setEyes NOTIFY poseChanged)
    Q_PROPERTY(double smile READ smile WRITE setSmile NOTIFY poseChanged)
    Q_PROPERTY(double mouth READ mouth WRITE setMouth NOTIFY poseChanged)
    Q_PROPERTY(double bounce READ bounce WRITE setBounce NOTIFY poseChanged)
    Q_PROPERTY(double tilt READ tilt WRITE setTilt NOTIFY poseChanged)
    Q_PROPERTY(double travel READ travel WRITE setTravel NOTIFY poseChanged)
    Q_PROPERTY(double wink READ wink WRITE setWink NOTIFY poseChanged)
    Q_PROPERTY(double stretch READ stretch WRITE setStretch NOTIFY poseChanged)
    Q_PROPERTY(double joy READ joy WRITE setJoy NOTIFY poseChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY lookChanged)
    Q_PROPERTY(QPointF gaze READ gaze WRITE setGaze NOTIFY lookChanged)
    Q_PROPERTY(bool character READ character WRITE setCharacter NOTIFY lookChanged)
public:
    explicit SmileFace(QQuickItem *parent = nullptr);

    const CompanionPose &pose() const { return m_pose; }
    double eyes() const { return m_pose.eyes; }
    void setEyes(double value) { setField(m_pose.eyes, value); }
    double smile() const { return m_pose.smile; }
    void setSmile(double value) { setField(m_pose.smile, value); }
    double mouth() const { return m_pose.mouth; }
    void setMouth(double value) { setField(m_pose.mouth, value); }
    double bounce() const { return m_pose.bounce; }
    void setBounce(double value) { setField(m_pose.bounce, value); }
    double tilt() const { return m_pose.tilt; }
    void setTilt(double value) { setField(m_pose.tilt, value); }
    double travel() const { return m_pose.travel; }
    void setTravel(double value) { setField(m_pose.travel, value); }
    double wink() const { return m_pose.wink; }
    void setWink(double value) { setField(m_pose.wink, value); }
    double stretch() const { return m_pose.stretch; }
    void setStretch(double value) { setField(m_pose.stretch, value); }
    double joy() const { return m_pose.joy; }
    void setJoy(double value) { setField(m_pose.joy, value); }

    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);
    QPointF gaze() const { return m_gaze; }
    void setGaze(const QPointF &gaze);
    bool character() const { return m_character; }
    void setCharacter(bool character);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void poseChanged();
    void lookChanged();

private:
    void setField(double &field, double value);

    CompanionPose m_pose;
    QColor m_tint = Qt::white;
    QPointF m_gaze;
    bool m_character = false;
};

// Draws the face in face coordinates (the 100 x 88 box at the painter's origin).
void paintSmileFace(QPainter &painter, const CompanionPose &pose, const QColor &tint, const QPointF &gaze);

} // namespace rv
