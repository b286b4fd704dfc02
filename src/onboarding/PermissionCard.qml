pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// One permission: its badge, name and control, what it is for, and the refusal note when the
// desktop refused it. A waiting request shows no button, so it cannot start twice.
OnboardingSurface {
    id: root

    required property var modelData
    readonly property var card: modelData

    signal pressed(string anchorName)

    objectName: "permissionCard" + root.card.anchor
    height: column.implicitHeight + 28
    tint: root.card.tint

    Column {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 9

        Item {
            width: parent.width
            implicitHeight: Math.max(badge.height, control.height)

            OnboardingSymbol {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                name: root.card.symbol
                color: root.card.symbolColor
                size: 30
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                x: badge.width + 10
                width: control.x - 6 - x
                text: root.card.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.font(13, Font.DemiBold)
                color: "white"
            }
            Item {
                id: control
                objectName: "permissionControl"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                readonly property bool says: root.card.control === "waiting" || root.card.control === "granted"
                                             || root.card.control === "absent"
                width: says ? status.implicitWidth : button.implicitWidth
                height: says ? status.implicitHeight : button.implicitHeight

                Row {
                    id: status
                    anchors.verticalCenter: parent.verticalCenter
                    visible: control.says
                    spacing: 4
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.card.controlAccessibleName
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.card.controlSymbol !== ""
                        name: root.card.controlSymbol || "checkmark.circle.fill"
                        color: OnboardingStyle.mint
                        pointSize: 11
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.card.controlText
                        textFormat: Text.PlainText
                        font: Theme.font(11, root.card.control === "granted" ? Font.DemiBold : Font.Medium)
                        color: root.card.control === "granted" ? OnboardingStyle.mint : OnboardingStyle.secondary
                    }
                }

                OnboardingButton {
                    id: button
                    objectName: "permissionButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.card.control === "allow" || root.card.control === "openSettings"
                    text: root.card.controlText
                    symbol: root.card.controlSymbol
                    Accessible.name: root.card.controlAccessibleName
                    onClicked: root.pressed(root.card.anchor)
                }
            }
        }

        Text {
            width: parent.width
            text: root.card.explanation
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: 15
            font: Theme.font(11, Font.Normal)
            color: OnboardingStyle.secondary
        }

        Text {
            objectName: "permissionRefusal"
            visible: root.card.refusal !== ""
            width: parent.width
            text: root.card.refusal
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(10.5, Font.Normal)
            color: OnboardingStyle.lilac
        }
    }
}
