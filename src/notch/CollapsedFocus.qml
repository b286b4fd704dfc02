import QtQuick
import RodudoVirer

// The focus timer in the collapsed island: the phase's symbol left of the notch (the pause or
// resume button while the pointer is over the island or the timer is paused) and the time left
// right of it.
Item {
    id: root

    required property FocusModel timer
    required property real notchGap
    property bool hovering: false

    readonly property FocusPillModel pill: FocusPillModel {
        timer: root.timer
        hovering: root.hovering
    }
    readonly property real sideWidth: Math.max(0, (width - notchGap) / 2)

    PillControl {
        objectName: "focusLeading"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        side: 20
        control: root.pill.leading
        onActivated: root.pill.toggle()
    }

    // The time left, against the trailing edge, its digits in steady cells.
    MonospacedDigitsText {
        objectName: "focusTime"
        x: root.width - 16 - width
        anchors.verticalCenter: parent.verticalCenter
        text: root.pill.label
        color: "white"
        font: Theme.font(13, Font.DemiBold)
    }
}
