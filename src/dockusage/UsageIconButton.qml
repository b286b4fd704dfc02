import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One provider on the usage window's stage: its liquid icon, lifted while the pointer is over it,
// and a dot that lights in its colour while it is the selected one.
AbstractButton {
    id: root

    required property var modelData
    required property DockUsagePreviewModel preview

    objectName: "providerButton"
    implicitWidth: 82
    implicitHeight: 82 + 14 + 5
    hoverEnabled: true
    Accessible.name: modelData.name
    Accessible.role: Accessible.Button
    Accessible.selected: modelData.selected
    onClicked: preview.select(modelData.provider)
    onHoveredChanged: preview.hover(modelData.provider, hovered)

    contentItem: Item {
        DockUsageIcon {
            width: 82
            height: 82
            y: -root.modelData.lift
            Behavior on y {
                enabled: Theme.transitions
                SpringAnimation { spring: 4; damping: 0.5 }
            }
            provider: root.modelData.provider
            icon: root.modelData.icon
            hasPercent: root.modelData.hasPercent
            percent: root.modelData.percent
            moving: root.modelData.moving
            countdown: root.modelData.countdown
            stale: root.modelData.stale
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: 5
            height: 5
            radius: 2.5
            color: root.modelData.dotColour
        }
    }
}
