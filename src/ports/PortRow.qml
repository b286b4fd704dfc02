pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One listening process: port badge, symbol tile, label and command line, the open control for
// web entries and the two-step stop.
Rectangle {
    id: root

    required property var row
    required property PortsSectionModel section

    readonly property color tileColor: row.isWeb ? Theme.cyan : Theme.violet

    implicitHeight: 38 + 16
    radius: 12
    color: Theme.withOpacity("white", 0.055)
    border.width: 1
    border.color: row.terminating ? Theme.withOpacity(Theme.magenta, 0.32) : Theme.withOpacity("white", 0.075)

    Row {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 9

        Rectangle {
            width: 51
            height: 38
            radius: 10
            color: Theme.withOpacity(Theme.cyan, 0.12)
            border.width: 1
            border.color: Theme.withOpacity(Theme.cyan, 0.18)
            Column {
                anchors.centerIn: parent
                spacing: 1
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: L10n.t("PORTA")
                    font: Theme.spacedFont(7, Font.Bold, 0.6)
                    color: Theme.withOpacity("white", 0.43)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.row.port
                    font: Theme.monospacedFont(12, Font.Bold)
                    color: Theme.withOpacity("white", 0.92)
                }
            }
        }

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 31
            height: 31
            radius: 9
            color: Theme.withOpacity(root.tileColor, 0.13)
            SymbolIcon {
                anchors.centerIn: parent
                name: root.row.icon
                pointSize: 12
                color: root.tileColor
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 10 - 51 - 31 - 2 * 9 - 4 - trailing.width - 10
            Text {
                width: parent.width
                text: root.row.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.font(12, Font.Medium)
                color: Theme.withOpacity("white", 0.9)
            }
            Text {
                width: parent.width
                text: root.row.commandLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.monospacedFont(9.5, Font.Normal)
                color: Theme.withOpacity("white", 0.4)
            }
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        AbstractButton {
            id: openButton
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.showsOpen
            width: 20
            height: 20
            hoverEnabled: true
            Accessible.name: L10n.t("Abrir no navegador")
            IslandToolTip { text: root.row.openHelp }
            onClicked: root.section.open(root.row.id)
            contentItem: SymbolIcon {
                name: "arrow.up.forward.app"
                pointSize: 13
                color: Theme.withOpacity(Theme.cyan, 0.9)
            }
            background: null

            // Takes the right button from the button: a pointer handler in it would have the
            // button take every button, and a right click would open the browser as well.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onClicked: mouse => openButton.menu().popup(openButton, Qt.point(mouse.x, mouse.y), [
                    {action: "open", label: L10n.t("Abrir no navegador")},
                    {action: "copyAddress", label: L10n.t("Copiar URL")}
                ])
            }
            // Made the first time it opens.
            property IslandMenu madeMenu: null
            function menu(): IslandMenu {
                if (!madeMenu)
                    madeMenu = openMenu.createObject(openButton) as IslandMenu
                return madeMenu
            }
            Component {
                id: openMenu
                IslandMenu {
                    onChosen: action => action === "open" ? root.section.open(root.row.id)
                                                          : root.section.copyAddress(root.row.id)
                }
            }
        }

        // Force: the process ignored the stop signal.
        AbstractButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.stopForm === PortsSectionModel.Force
            hoverEnabled: true
            IslandToolTip { text: L10n.t("Não respondeu ao SIGTERM — encerrar à força (SIGKILL)") }
            onClicked: root.section.force(root.row.id)
            horizontalPadding: 10
            verticalPadding: 5
            contentItem: Text {
                text: L10n.t("Forçar")
                font: Theme.font(11, Font.DemiBold)
                color: "white"
            }
            background: Rectangle {
                radius: height / 2
                color: Theme.magenta
            }
        }

        // Confirmation pair of an armed stop.
        AbstractButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.stopForm === PortsSectionModel.Confirm
            onClicked: root.section.confirm(root.row.id)
            horizontalPadding: 10
            verticalPadding: 5
            contentItem: Text {
                text: L10n.t("Encerrar")
                font: Theme.font(11, Font.DemiBold)
                color: "white"
            }
            background: Rectangle {
                radius: height / 2
                color: Theme.withOpacity(Theme.magenta, 0.85)
            }
        }
        AbstractButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.stopForm === PortsSectionModel.Confirm
            width: 16
            height: 16
            onClicked: root.section.disarm()
            contentItem: SymbolIcon {
                name: "xmark"
                pointSize: 10
                color: Theme.withOpacity("white", 0.5)
            }
            background: null
        }

        AbstractButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.stopForm === PortsSectionModel.Stop
            width: 22
            height: 22
            hoverEnabled: true
            Accessible.name: root.row.stopAccessibleName
            IslandToolTip { text: L10n.t("Encerrar processo") }
            onClicked: root.section.arm(root.row.id)
            contentItem: SymbolIcon {
                name: "xmark.circle.fill"
                pointSize: 16
                color: Theme.withOpacity("white", 0.35)
            }
            background: null
        }
    }
}
