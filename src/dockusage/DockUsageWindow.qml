import QtQuick
import RodudoVirer

// The usage window: a fixed size, dark, with the usage view as its whole content.
StandaloneWindow {
    id: root

    required property DockUsageModel model
    property DockUsageAction dockToggle: null

    // Follows the language while the window is open, as its content does.
    title: L10n.t("Consumo no Dock")
    color: Qt.rgba(0.055, 0.055, 0.055, 1)

    DockUsagePreview {
        anchors.fill: parent
        model: root.model
        dockToggle: root.dockToggle
    }
}
