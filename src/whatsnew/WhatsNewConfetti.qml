pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// A small burst of confetti each time `trigger` changes while `animate` is on: after a short
// beat the pieces appear gathered below the centre, then fly out, turn and fade. A new cue drops
// the pieces of a burst still in flight and starts again from the gathered point. No piece exists
// outside a burst.
Item {
    id: root

    property int trigger: 0
    property bool animate: false
    property var pieces: []

    // 0 gathered, 1 spread.
    property real spread: 0
    property bool present: false

    Accessible.ignored: true

    function restart() {
        burst.stop()
        present = false
        spread = 0
        if (animate && Theme.transitions)
            burst.start()
    }
    onTriggerChanged: restart()
    onAnimateChanged: restart()
    Component.onCompleted: restart()

    SequentialAnimation {
        id: burst
        PauseAnimation { duration: 260 }
        PropertyAction { target: root; property: "present"; value: true }
        PauseAnimation { duration: 30 }
        ParallelAnimation {
            NumberAnimation { target: root; property: "spread"; to: 1; duration: 1150; easing.type: Easing.OutCubic }
            PauseAnimation { duration: 1200 }
        }
        PropertyAction { target: root; property: "present"; value: false }
    }

    Repeater {
        model: root.present ? root.pieces : []
        Rectangle {
            id: piece
            required property var modelData
            width: piece.modelData.width
            height: piece.modelData.height
            radius: piece.modelData.radius
            color: piece.modelData.color
            x: root.width / 2 - width / 2 + piece.modelData.x * root.spread
            y: root.height / 2 - height / 2 + 15 + (piece.modelData.y - 15) * root.spread
            rotation: piece.modelData.rotation * root.spread
            opacity: 1 - root.spread
        }
    }
}
