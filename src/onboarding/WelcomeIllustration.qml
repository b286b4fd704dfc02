import QtQuick
import QtQuick.Shapes
import RodudoVirer

// The playground's drawing on its 360 × 280 stage, back to front: glow, two orbits, three
// satellite tiles, a star, the screen's rim, the mini notch and the hint capsule. Each layer is
// centred on the stage and moved by its offset; whatever follows the state moves with the spring.
Item {
    id: root

    required property WelcomePlaygroundModel model
    readonly property var layers: model.layers
    readonly property bool springs: Theme.transitions && model.springs
    // The accent eases from one feature's colour to the next.
    property color accent: model.accent

    width: model.stageWidth
    height: model.stageHeight

    Behavior on accent {
        enabled: root.springs
        ColorAnimation { duration: root.model.colorMilliseconds; easing.type: Easing.OutCubic }
    }

    Shape {
        readonly property var part: root.layers.glow
        visible: part.visible
        x: root.width / 2 + part.x - width / 2
        y: root.height / 2 + part.y - height / 2
        width: part.width
        height: part.height
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: root.layers.glow.width / 2
                centerY: root.layers.glow.height / 2
                centerRadius: root.layers.glow.radius
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: Theme.withOpacity(root.accent, root.layers.glow.opacity) }
                GradientStop { position: 1; color: Theme.withOpacity(root.accent, 0) }
            }
            PathAngleArc {
                centerX: root.layers.glow.width / 2
                centerY: root.layers.glow.height / 2
                radiusX: root.layers.glow.width / 2
                radiusY: root.layers.glow.height / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    component Orbit: Shape {
        id: orbit
        required property var part
        required property color accent
        required property size stage
        readonly property bool dashed: part.dash !== undefined
        x: stage.width / 2 + part.x - width / 2
        y: stage.height / 2 + part.y - height / 2
        width: part.width
        height: part.height
        rotation: part.rotation
        ShapePath {
            fillColor: "transparent"
            strokeColor: Theme.withOpacity(orbit.accent, orbit.part.opacity)
            strokeWidth: 1
            strokeStyle: orbit.dashed ? ShapePath.DashLine : ShapePath.SolidLine
            dashPattern: orbit.dashed ? [orbit.part.dash, orbit.part.gap] : []
            // Inside the frame: the line runs half a point in from the edge.
            PathAngleArc {
                centerX: orbit.width / 2
                centerY: orbit.height / 2
                radiusX: orbit.width / 2 - 0.5
                radiusY: orbit.height / 2 - 0.5
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Orbit { part: root.layers.outerOrbit; accent: root.accent; stage: Qt.size(root.width, root.height) }
    Orbit { part: root.layers.dashedOrbit; accent: root.accent; stage: Qt.size(root.width, root.height) }

    WelcomeSatellite { tile: root.layers.satellites[0]; springs: root.springs; model: root.model }
    WelcomeSatellite { tile: root.layers.satellites[1]; springs: root.springs; model: root.model }
    WelcomeSatellite { tile: root.layers.satellites[2]; springs: root.springs; model: root.model }

    SymbolIcon {
        readonly property var part: root.layers.star
        x: root.width / 2 + part.x - width / 2
        y: root.height / 2 + part.y - height / 2
        name: part.symbol
        color: root.accent
        pointSize: part.size
        rotation: part.rotation
        Behavior on rotation {
            enabled: root.springs
            SpringAnimation { spring: root.model.springStiffness; damping: root.model.springDamping; epsilon: 0.1 }
        }
    }

    Shape {
        id: rim
        readonly property var part: root.layers.rimArc
        x: root.width / 2 + part.x - width / 2
        y: root.height / 2 + part.y - height / 2
        width: part.width
        height: part.height
        ShapePath {
            readonly property real r: rim.part.radius
            fillColor: "transparent"
            strokeColor: rim.part.color
            strokeWidth: 1
            startX: 0.5
            startY: rim.height / 2
            PathLine { x: 0.5; y: rim.part.radius }
            PathArc { x: rim.part.radius; y: 0.5; radiusX: rim.part.radius - 0.5; radiusY: rim.part.radius - 0.5 }
            PathLine { x: rim.width - rim.part.radius; y: 0.5 }
            PathArc { x: rim.width - 0.5; y: rim.part.radius; radiusX: rim.part.radius - 0.5; radiusY: rim.part.radius - 0.5 }
            PathLine { x: rim.width - 0.5; y: rim.height / 2 }
        }
    }

    WelcomeMiniNotch {
        objectName: "welcomeMiniNotch"
        model: root.model
        part: root.layers.notch
        accent: root.accent
        springs: root.springs
        centerX: root.width / 2 + root.layers.notch.x
        centerY: root.height / 2 + root.layers.notch.y
    }

    WelcomeHintCapsule {
        model: root.model
        springs: root.springs
        x: root.width / 2 + root.layers.hint.x - width / 2
        y: root.height / 2 + root.layers.hint.y - height / 2
    }
}
