import QtQuick
import QtQuick.Shapes
import RodudoVirer

// The full-window background of the secondary windows: plain black, and over it two coloured
// glows from the top-leading and the bottom-trailing corner unless the theme says the
// accessibility settings forbid them. No blur, no animation.
Item {
    id: root

    // On a graphics device the window redraws whole for any change in it, such as a label that
    // moves every second: drawn once into a picture, the glows cost one copy per frame instead of
    // two full-window gradients and a fill. The software renderer redraws only what changed, and
    // a picture there would be copied whole every frame.
    layer.enabled: glows.visible && GraphicsInfo.api !== GraphicsInfo.Software

    required property color topColor
    required property color bottomColor
    required property real topOpacity
    required property real bottomOpacity
    required property real topRadius
    required property real bottomRadius

    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    Shape {
        id: glows
        anchors.fill: parent
        visible: Theme.showsAuroraGlows

        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: 0
                centerY: 0
                centerRadius: root.topRadius
                focalX: 0
                focalY: 0
                GradientStop { position: 0; color: Theme.withOpacity(root.topColor, root.topOpacity) }
                GradientStop { position: 1; color: Theme.withOpacity(root.topColor, 0) }
            }
            startX: 0
            startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }

        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: root.width
                centerY: root.height
                centerRadius: root.bottomRadius
                focalX: root.width
                focalY: root.height
                GradientStop { position: 0; color: Theme.withOpacity(root.bottomColor, root.bottomOpacity) }
                GradientStop { position: 1; color: Theme.withOpacity(root.bottomColor, 0) }
            }
            startX: 0
            startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }
}
