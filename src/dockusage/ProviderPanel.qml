pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The card under the icons: everything about the selected provider (status, quota window, reset,
// freshness, problem or what connecting will use) and its commands.
Rectangle {
    id: root

    required property ProviderPanelModel panel

    width: 560
    height: 220
    radius: 18
    color: Theme.withOpacity("white", 0.035)
    border.width: 1
    border.color: Theme.withOpacity("white", 0.07)

    Column {
        x: 18
        y: 18
        width: root.width - 36
        spacing: 12

        Item {
            width: parent.width
            height: 20
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: root.panel.tint
                }
                Text {
                    text: root.panel.name
                    font: Theme.font(14, Font.DemiBold)
                    color: "white"
                }
            }
            BusyIndicator {
                objectName: "refreshingIndicator"
                visible: root.panel.refreshing
                running: visible
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                Accessible.name: root.panel.status
            }
            Text {
                objectName: "status"
                visible: !root.panel.refreshing
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.panel.status
                font: root.panel.statusIsPercent ? Theme.font(13, Font.DemiBold) : Theme.font(12, Font.Normal)
                color: root.panel.statusIsPercent ? root.panel.tint : Theme.withOpacity("white", 0.5)
            }
        }

        Column {
            visible: root.panel.hasReading
            spacing: 8
            AbstractButton {
                id: windowButton
                objectName: "windowMenuButton"
                leftPadding: 12
                rightPadding: 12
                topPadding: 8
                bottomPadding: 8
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.name: L10n.t("Cota no Dock")
                onClicked: windowMenu.popup(windowButton, Qt.point(0, windowButton.height), root.panel.menuItems)
                background: Rectangle {
                    radius: 9
                    color: Theme.withOpacity("white", 0.055)
                    border.width: 1
                    border.color: Theme.withOpacity("white", 0.09)
                }
                contentItem: Row {
                    spacing: 10
                    Text {
                        text: root.panel.menuLabel
                        font: Theme.font(12, Font.Medium)
                        color: Theme.withOpacity("white", 0.85)
                    }
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.up.chevron.down"
                        pointSize: 8
                        color: Theme.withOpacity("white", 0.45)
                    }
                }
            }
            Text {
                visible: root.panel.resetLine !== ""
                text: root.panel.resetLine
                font: Theme.font(11, Font.Normal)
                color: Theme.withOpacity("white", 0.6)
            }
        }

        Row {
            visible: root.panel.freshnessLine !== ""
            spacing: 5
            SymbolIcon {
                visible: root.panel.freshnessSymbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: root.panel.freshnessSymbol !== "" ? root.panel.freshnessSymbol : "clock"
                pointSize: 11
                color: root.panel.freshnessColour
            }
            Text {
                text: root.panel.freshnessLine
                font: Theme.font(11, Font.Normal)
                color: root.panel.freshnessColour
                textFormat: Text.PlainText
            }
        }

        Column {
            visible: root.panel.message !== ""
            width: parent.width
            spacing: 4
            Text {
                objectName: "message"
                width: parent.width
                text: root.panel.message
                wrapMode: Text.Wrap
                font: Theme.font(12, Font.Normal)
                color: Theme.withOpacity("white", 0.6)
            }
            Text {
                visible: root.panel.retryLine !== ""
                text: root.panel.retryLine
                font: Theme.font(11, Font.Normal)
                color: Theme.withOpacity("white", 0.5)
            }
        }
    }

    Item {
        x: 18
        width: root.width - 36
        height: 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 18

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
            PanelCommand {
                objectName: "connectionCommand"
                visible: root.panel.showsConnectionCommand
                enabled: root.panel.connectionCommandEnabled
                text: root.panel.connectionCommand
                symbol: root.panel.connectionSymbol
                onClicked: root.panel.runConnectionCommand()
            }
            PanelCommand {
                objectName: "disconnectCommand"
                visible: root.panel.showsDisconnect
                text: L10n.t("Desconectar")
                opacityOfText: 0.4
                onClicked: root.panel.disconnectProvider()
            }
        }
        PanelCommand {
            objectName: "wavesCommand"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.panel.wavesCommand
            symbol: root.panel.wavesSymbol
            onClicked: root.panel.toggleWaves()
        }
    }

    IslandMenu {
        id: windowMenu
        onChosen: id => root.panel.selectWindow(id)
    }
}
