import QtQuick
import RodudoVirer

// The screenshots hub in its own window, decorated by the window manager.
StandaloneWindow {
    id: root

    required property ScreenshotsHubModel model

    title: L10n.t("Capturas")

    ScreenshotsWindowView {
        anchors.fill: parent
        store: root.model.store
        hub: root.model
    }
}
