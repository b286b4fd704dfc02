import QtQuick
import RodudoVirer

// The animated companion. Hosts replay the current performance by raising `trigger`, play another
// by changing `performance`, and hold it still by clearing `active` or setting `motionSuppressed`.
// Size it with an ordinary frame: the drawing keeps its proportions and centres itself.
Item {
    id: root

    property color tint: OnboardingStyle.lilac
    property string performance: "hello"
    property int trigger: 0
    property bool active: true
    property point gaze: Qt.point(0, 0)
    property bool motionSuppressed: false

    // Each pose of the performance eases into the next over the player's transition time.
    readonly property bool easesPoses: Theme.transitions && player.transitionMilliseconds > 0

    implicitWidth: 100
    implicitHeight: 88
    Accessible.ignored: true

    CompanionPlayer {
        id: player
        performance: root.performance
        trigger: root.trigger
        active: root.active
        shown: root.visible
        reduceMotion: Theme.reduceMotion
        motionSuppressed: root.motionSuppressed || Theme.companionMotionSuppressed
        gaze: root.gaze
    }

    SmileFace {
        id: face
        anchors.fill: parent
        character: true
        tint: root.tint
        eyes: player.eyes
        smile: player.smile
        mouth: player.mouth
        bounce: player.bounce
        tilt: player.tilt
        travel: player.travel
        wink: player.wink
        stretch: player.stretch
        joy: player.joy
        gaze: player.drawingGaze

        Behavior on eyes { enabled: root.easesPoses; NumberAnimation { duration: player.transitionMilliseconds; easing.type: Easing.InOutQuad } }
        Behavior on smile { enabled: root.easesPoses; NumberAnimation { duration: player.transitionMilliseconds; easing.type: Easing.InOutQuad } }
        Behavior on mouth { enabled: root.easesPoses; NumberAnimation { duration: player.transitionMilliseconds; easing.type: Easing.InOutQuad } }
        Behavior on bounce { enabled: root.easesPoses; NumberAnimation { duration: player.transitionMilliseconds; easing.type: Easing.InOutQuad } }
        Behavior on tilt { enabled: root.easesPoses; NumberAnimation { duration: player.transitionMilliseconds; easing.type: Easing.InOutQuad } }
        Behavior on travel { enabled: root.easesPoses; NumberAnimation { duration: player.transitionMilliseconds; easing.type: Easing.InOutQuad } }
        Behavior on wink { enabled: root.easesPoses; NumberAnimation { duration: player.transitionMilliseconds; easing.type: Easing.InOutQuad } }
        Behavior on stretch { enabled: root.easesPoses; NumberAnimation { duration: player.transitionMilliseconds; easing.type: Easing.InOutQuad } }
        Behavior on joy { enabled: root.easesPoses; NumberAnimation { duration: player.transitionMilliseconds; easing.type: Easing.InOutQuad } }
        Behavior on gaze { enabled: Theme.transitions && player.animate; PropertyAnimation { duration: 160; easing.type: Easing.OutQuad } }
    }
}
