import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The action button of the onboarding, settings and recap windows: lilac when prominent, a quiet
// translucent pill otherwise. An optional symbol stands before the text.
Button {
    id: root

    property bool prominent: false
    property string symbol: ""
    // The hover look: set on every hover change, cleared when the window goes inactive.
    property bool hovering: false
    readonly property bool windowActive: Window.active
    readonly property var look: OnboardingStyle.buttonLook(prominent, enabled, pressed, hovering,
                                                           windowActive, Theme.increasedContrast,
                                                           Theme.reduceMotion)

    hoverEnabled: true
    onHoveredChanged: hovering = OnboardingStyle.hoveringAfterChange(hovered, enabled)
    onWindowActiveChanged: {
        if (!windowActive)
            hovering = false
    }

    horizontalPadding: look.horizontalPadding
    verticalPadding: look.verticalPadding
    opacity: look.opacity
    scale: look.scale
    font: Theme.font(13, Font.DemiBold)

    Behavior on scale {
        enabled: Theme.transitions && root.look.animationMilliseconds > 0
        NumberAnimation { duration: root.look.animationMilliseconds; easing.type: Easing.OutQuad }
    }
    Behavior on opacity {
        enabled: Theme.transitions && root.look.animationMilliseconds > 0
        NumberAnimation { duration: root.look.animationMilliseconds; easing.type: Easing.OutQuad }
    }

    contentItem: Row {
        spacing: 6
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            name: root.symbol
            color: root.look.foreground
            pointSize: 13
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: root.look.foreground
            textFormat: Text.PlainText
        }
    }

    background: Rectangle {
        radius: root.look.cornerRadius
        color: root.look.fill
        border.width: 1
        border.color: root.look.border

        Behavior on color {
            enabled: Theme.transitions && root.look.animationMilliseconds > 0
            ColorAnimation { duration: root.look.animationMilliseconds; easing.type: Easing.OutQuad }
        }
    }
}
