import QtQuick
import RodudoVirer

// The panel's content: the island's outline at its place in the stage.
Item {
    id: stage

    property QtObject model: null
    property rect islandRect: Qt.rect(0, 0, 220, 32)

    NotchShape {
        objectName: "island"
        x: stage.islandRect.x
        y: stage.islandRect.y
        width: stage.islandRect.width
        height: stage.islandRect.height
        color: "black"
        topRadius: 10
        bottomRadius: 12
    }
}
