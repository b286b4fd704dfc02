import QtQuick
import RodudoVirer

// The Pelda's face: the shared mascot face with a pose of its own, full size in the Pelda tab and
// compact (0.38 of it) beside a toast.
Item {
    id: root

    property real mouth: 0
    property bool happy: true
    property bool compact: false
    property color tint: OnboardingStyle.mint

    implicitWidth: compact ? 36.48 : 96
    implicitHeight: compact ? 27.36 : 72
    Accessible.ignored: true

    SmileFace {
        anchors.fill: parent
        tint: root.tint
        eyes: root.happy ? 0.1 : 1.0
        smile: 1.0
        mouth: root.mouth
        joy: root.happy ? 0.7 : 0
        gaze: Qt.point(0, 0)
    }
}
