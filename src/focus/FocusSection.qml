import QtQuick
import RodudoVirer

// The island's focus tab: the progress ring on the left, the controls column on the right, both
// drawn from the one focus timer.
Item {
    id: root

    required property FocusModel timer

    readonly property FocusSectionModel section: FocusSectionModel { focus: root.timer }

    FocusRing {
        id: ring
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        section: root.section
    }

    FocusControls {
        anchors.left: ring.right
        anchors.leftMargin: 18
        anchors.right: parent.right
        anchors.rightMargin: 18
        y: 6
        height: parent.height - 12
        section: root.section
    }

    SetAsideBanner {
        objectName: "setAsideBanner"
        notice: root.section.setAside
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        z: 10
    }
}
