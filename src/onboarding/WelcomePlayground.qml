import QtQuick
import RodudoVirer

// The welcome's demo card: a small island to hover, click and switch between three features.
// It reads and writes none of the user's data; its state lives as long as the card.
OnboardingSurface {
    id: root

    readonly property WelcomePlaygroundModel model: WelcomePlaygroundModel {
        reduceMotion: Theme.reduceMotion
        reduceTransparency: Theme.reduceTransparency
        increasedContrast: Theme.increasedContrast
        windowActive: root.Window.active
    }

    tint: OnboardingStyle.lilac
    implicitWidth: 0
    implicitHeight: card.height

    onVisibleChanged: {
        if (!visible)
            model.cardHidden()
    }

    Column {
        id: card
        width: root.width
        topPadding: 23

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 5
                height: 5
                radius: 2.5
                color: root.model.accent
            }
            Text {
                objectName: "welcomePlaygroundHeader"
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.header
                color: OnboardingStyle.secondary
                font.family: Theme.monospacedFont(9, Font.DemiBold).family
                font.pixelSize: 9
                font.weight: Font.DemiBold
                font.letterSpacing: 1
            }
        }

        Item {
            id: stage
            width: parent.width
            height: root.model.stageHeight
            WelcomeIllustration {
                objectName: "welcomeIllustration"
                anchors.centerIn: parent
                model: root.model
                scale: root.model.stageScale(stage.width)
            }
        }

        // Switches at once with the feature: never animated.
        Column {
            x: 24
            width: parent.width - 48
            spacing: 8
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.model.captionTitle
                wrapMode: Text.Wrap
                color: "white"
                font: Theme.font(21, Font.DemiBold)
            }
            Text {
                width: parent.width
                height: Math.max(54, implicitHeight)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignTop
                text: root.model.captionDetail
                wrapMode: Text.Wrap
                color: OnboardingStyle.secondary
                font: Theme.font(12.5, Font.Normal)
                lineHeightMode: Text.FixedHeight
                lineHeight: 12.5 * 1.2 + 3
            }
        }

        WelcomeChips {
            width: parent.width
            model: root.model
        }
    }
}
