pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import RodudoVirer

// The introduction's footer: a rule, then the welcome's note or the way back, the hint of the
// second step (in the row when wide, under it when narrow) and the primary button.
Column {
    id: root

    required property OnboardingViewModel model
    required property bool wide
    readonly property bool secondStep: root.model.step !== 0

    spacing: 16

    Rectangle {
        width: root.width
        height: 1
        color: Theme.withOpacity("white", 0.12)
    }

    RowLayout {
        width: root.width
        spacing: 14

        Item {
            visible: !root.secondStep
            Layout.fillWidth: true
            implicitHeight: madeFor.implicitHeight
            SymbolIcon {
                id: heart
                y: 2
                name: "heart"
                color: OnboardingStyle.secondary
                pointSize: 10.5
            }
            Text {
                id: madeFor
                x: heart.width + 5
                width: parent.width - x
                text: root.model.madeForText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.font(10.5, Font.Normal)
                color: OnboardingStyle.secondary
            }
        }

        OnboardingButton {
            objectName: "onboardingBack"
            visible: root.secondStep
            text: root.model.backText
            symbol: "arrow.left"
            onClicked: root.model.back()
        }

        Item {
            visible: root.secondStep
            Layout.fillWidth: true
        }

        Text {
            objectName: "onboardingHintInRow"
            visible: root.secondStep && root.wide
            Layout.maximumWidth: 260
            text: root.model.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            font: Theme.font(10.5, Font.Normal)
            color: OnboardingStyle.secondary
        }

        OnboardingButton {
            id: primary
            objectName: "onboardingPrimary"
            prominent: true
            enabled: root.model.primaryEnabled
            text: root.model.primaryText
            onClicked: root.model.primary()

            contentItem: Row {
                spacing: 18
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: primary.text
                    font: primary.font
                    color: primary.look.foreground
                    textFormat: Text.PlainText
                }
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow.right"
                    color: primary.look.foreground
                    pointSize: 13
                }
            }
        }
    }

    Text {
        objectName: "onboardingHintUnder"
        visible: root.secondStep && !root.wide
        width: root.width
        text: root.model.hint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignRight
        font: Theme.font(10.5, Font.Normal)
        color: OnboardingStyle.secondary
    }
}
