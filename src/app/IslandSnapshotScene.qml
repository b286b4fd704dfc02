import QtQuick
import QtQuick.Shapes
import RodudoVirer

// The island of a snapshot: hanging from the top centre of its frame over a plain backdrop, or,
// for the hero picture, its frame centred on a dark field lit by a violet and a cyan glow.
Item {
    id: scene

    required property IslandModel model
    required property bool hero
    required property color backdrop
    required property size islandFrame

    Rectangle {
        anchors.fill: parent
        visible: !scene.hero
        color: scene.backdrop
    }

    Rectangle {
        anchors.fill: parent
        visible: scene.hero
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.05, 0.04, 0.1, 1) }
            GradientStop { position: 1; color: "black" }
        }
    }

    Shape {
        anchors.fill: parent
        visible: scene.hero

        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: scene.width * 0.28
                centerY: scene.height * 0.22
                centerRadius: 720
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: Theme.withOpacity(Theme.violet, 0.3) }
                GradientStop { position: 1; color: Theme.withOpacity(Theme.violet, 0) }
            }
            startX: 0
            startY: 0
            PathLine { x: scene.width; y: 0 }
            PathLine { x: scene.width; y: scene.height }
            PathLine { x: 0; y: scene.height }
            PathLine { x: 0; y: 0 }
        }

        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: scene.width * 0.78
                centerY: scene.height * 0.9
                centerRadius: 680
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: Theme.withOpacity(Theme.cyan, 0.22) }
                GradientStop { position: 1; color: Theme.withOpacity(Theme.cyan, 0) }
            }
            startX: 0
            startY: 0
            PathLine { x: scene.width; y: 0 }
            PathLine { x: scene.width; y: scene.height }
            PathLine { x: 0; y: scene.height }
            PathLine { x: 0; y: 0 }
        }
    }

    NotchStage {
        objectName: "islandFrame"
        anchors.centerIn: parent
        width: scene.islandFrame.width
        height: scene.islandFrame.height
        model: scene.model
        islandRect: Qt.rect(0, 0, width, height)
    }
}
