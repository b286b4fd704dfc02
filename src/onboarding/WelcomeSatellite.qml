import QtQuick
import RodudoVirer

// One tilted tile around the mini notch: a symbol on an ink tile washed and edged in its colour.
// `tile` is the model's {symbol, color, width, height, x, y, rotation, scale}, centred on the
// stage's centre plus (x, y).
Item {
    id: root

    required property var tile
    required property WelcomePlaygroundModel model
    property bool springs: false

    x: model.stageWidth / 2 + tile.x - width / 2
    y: model.stageHeight / 2 + tile.y - height / 2
    width: tile.width
    height: tile.height
    rotation: tile.rotation
    scale: tile.scale
    Accessible.ignored: true

    Behavior on x {
        enabled: root.springs
        SpringAnimation { spring: root.model.springStiffness; damping: root.model.springDamping; epsilon: 0.05 }
    }
    Behavior on y {
        enabled: root.springs
        SpringAnimation { spring: root.model.springStiffness; damping: root.model.springDamping; epsilon: 0.05 }
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: OnboardingStyle.ink
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.withOpacity(root.tile.color, 0.09)
        border.width: 1
        border.color: Theme.withOpacity(root.tile.color, 0.3)
    }
    SymbolIcon {
        anchors.centerIn: parent
        name: root.tile.symbol
        color: root.tile.color
        pointSize: 23
    }
}
