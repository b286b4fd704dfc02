import QtQuick
import RodudoVirer

// The capsule under the mini notch: an invitation while it is collapsed, the feature's shortcut
// or promise while expanded. Its size follows the text with the drawing's spring.
Item {
    id: root

    required property WelcomePlaygroundModel model
    property bool springs: false

    width: label.implicitWidth + 24
    height: label.implicitHeight + 14

    Behavior on width {
        enabled: root.springs
        SpringAnimation { spring: root.model.springStiffness; damping: root.model.springDamping; epsilon: 0.05 }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: OnboardingStyle.ink
        border.width: 1
        border.color: Theme.withOpacity("white", 0.12)
    }

    Text {
        id: label
        objectName: "welcomeHint"
        anchors.centerIn: parent
        text: root.model.hint
        color: OnboardingStyle.secondary
        font: root.model.hintMonospaced ? Theme.monospacedFont(10, Font.Medium) : Theme.font(10, Font.Medium)
    }
}
