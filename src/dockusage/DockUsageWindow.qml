import QtQuick
import RodudoVirer

// The usage window: a fixed size, dark, with the usage view as its whole content.
StandaloneWindow {
    id: root

    required property DockUsageModel model
    property DockUsageAction dockToggle: null

    color: Qt.rgba(0.055, 0.055, 0.055, 1)

    DockUsagePreview {
        anchors.fill: parent
        model: root.model
        dockToggle: root.dockToggle
    }
}
