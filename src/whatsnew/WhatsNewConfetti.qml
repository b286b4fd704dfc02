pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// The confetti of the release notes as the view model times it: the pieces, while `present`,
// gathered below the centre, then flying out, turning and fading once `spread` turns on. Gathering
// them again is instant. No piece exists outside a burst.
Item {
    id: root

    property bool present: false
    property bool spread: false
    property var pieces: []

    // 0 gathered, 1 spread.
    property real progress: 0

    Accessible.ignored: true

    function follow() {
        flight.stop()
        if (spread && Theme.transitions)
            flight.start()
        else
            progress = spread ? 1 : 0
    }
    onSpreadChanged: follow()
    Component.onCompleted: follow()

    NumberAnimation {
        id: flight
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 1150
        easing.type: Easing.OutCubic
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
            x: root.width / 2 - width / 2 + piece.modelData.x * root.progress
            y: root.height / 2 - height / 2 + 15 + (piece.modelData.y - 15) * root.progress
            rotation: piece.modelData.rotation * root.progress
            opacity: 1 - root.progress
        }
    }
}
