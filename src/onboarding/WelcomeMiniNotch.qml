import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The playground's island: a click flips it between the mascot and the selected feature's
// miniature, the pointer over it makes it grow a little and the mascot giggle. It stays centred
// on (centerX, centerY) while its size springs.
AbstractButton {
    id: root

    required property WelcomePlaygroundModel model
    required property real centerX
    required property real centerY
    property color accent: model.accent
    property bool springs: false
    // The model's notch layer.
    required property var part

    x: centerX - width / 2
    y: centerY - height / 2
    width: part.width
    height: part.height
    scale: part.scale
    hoverEnabled: true
    padding: 0
    Accessible.name: model.notchAccessibleName
    Accessible.description: model.notchAccessibleHint

    onHoveredChanged: hovered ? model.pointerEntered() : model.pointerLeft()
    onClicked: model.clickNotch()

    Behavior on width {
        enabled: root.springs
        SpringAnimation { spring: root.model.springStiffness; damping: root.model.springDamping; epsilon: 0.05 }
    }
    Behavior on height {
        enabled: root.springs
        SpringAnimation { spring: root.model.springStiffness; damping: root.model.springDamping; epsilon: 0.05 }
    }
    Behavior on scale {
        enabled: root.springs
        SpringAnimation { spring: root.model.springStiffness; damping: root.model.springDamping; epsilon: 0.001 }
    }

    background: Item {
        // Under the body only: the ears at the top corners cast nothing.
        SoftShadow {
            objectName: "welcomeNotchShadow"
            x: root.part.topRadius
            width: parent.width - 2 * root.part.topRadius
            height: parent.height
            cornerRadius: root.part.bottomRadius
            offsetY: root.part.shadowOffsetY
            color: Theme.withOpacity(root.accent, root.part.shadowOpacity)
            radius: root.part.shadowRadius
            Behavior on radius {
                enabled: root.springs
                SpringAnimation { spring: root.model.springStiffness; damping: root.model.springDamping; epsilon: 0.05 }
            }
        }
        NotchShape {
            anchors.fill: parent
            color: "black"
            topRadius: root.part.topRadius
            bottomRadius: root.part.bottomRadius
            strokeWidth: 1
            strokeStops: [{ position: 0, color: root.part.strokeTop },
                          { position: 1, color: Theme.withOpacity(root.accent, root.part.strokeBottomOpacity) }]
        }
    }

    contentItem: Item {
        CompanionCharacter {
            anchors.centerIn: parent
            width: root.part.mascotWidth
            height: root.part.mascotHeight
            tint: root.accent
            performance: root.model.mascotPerformance
            active: root.part.mascotActive
            opacity: root.model.notchContent === "mascot" ? 1 : 0
            visible: opacity > 0
            Behavior on opacity {
                enabled: root.springs
                SpringAnimation { spring: root.model.springStiffness; damping: root.model.springDamping; epsilon: 0.01 }
            }
        }
        WelcomeMiniature {
            anchors.fill: parent
            model: root.model
            accent: root.accent
            springs: root.springs
        }
    }
}
