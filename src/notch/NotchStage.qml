import QtQuick
import RodudoVirer

// The panel's content: the island hanging from the top of the island's rectangle, centred on it.
Item {
    id: stage

    required property IslandModel model
    property rect islandRect: Qt.rect(0, 0, 220, 32)

    IslandView {
        objectName: "islandView"
        x: stage.islandRect.x + stage.islandRect.width / 2 - width / 2
        y: stage.islandRect.y
        width: stage.width
        height: stage.height - y
        model: stage.model
        peldaBite: bite
    }

    // Loaded with the first drop's notice, not with the island.
    Component {
        id: bite
        Loader { source: "../pelda/PeldaBite.qml" }
    }
}
