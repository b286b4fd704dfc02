pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The selected note's toolbar: its folder (a menu that moves it), the status badge, then the mode
// toggle (not for a locked note), the lock and the delete buttons.
Item {
    id: root

    required property NotesWindowModel model
    readonly property bool locked: model.detailMode === "locked"

    implicitHeight: row.implicitHeight + 24
    // What the folder's name may take: the rest of the row once the buttons on the right, the
    // badge, the margins and the gaps have their room. A longer name is cut short.
    readonly property real folderNameRoom: Math.max(0, width - 18 - tools.width - 18 - 2 * row.spacing - badge.width
                                                    - folder.leftPadding - folder.rightPadding - dot.width - chevron.width
                                                    - 2 * folderLabel.spacing)

    // A square button of the toolbar: its symbol and, on hover, its help.
    component ToolButton: AbstractButton {
        id: tool
        required property string symbol
        required property string help
        property bool destructive: false
        width: 26
        height: 26
        hoverEnabled: true
        Accessible.name: help
        IslandToolTip { text: tool.help }
        background: Rectangle {
            radius: 7
            color: Theme.withOpacity("white", 0.05)
        }
        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                name: tool.symbol
                pointSize: 13
                color: tool.destructive ? Theme.withOpacity(Theme.magenta, 0.9) : Theme.withOpacity("white", 0.75)
            }
        }
    }

    Row {
        id: row
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        AbstractButton {
            id: folder
            objectName: "folderMenu"
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 10
            rightPadding: 10
            topPadding: 5
            bottomPadding: 5
            implicitWidth: folderLabel.implicitWidth + leftPadding + rightPadding
            implicitHeight: folderLabel.implicitHeight + topPadding + bottomPadding
            Accessible.name: root.model.noteFolder
            onClicked: {
                const entries = root.model.folderMenu()
                root.menu().popup(folder, Qt.point(0, folder.height), entries)
            }
            background: Rectangle {
                radius: height / 2
                color: Theme.withOpacity(root.model.tint, 0.12)
                border.width: 1
                border.color: Theme.withOpacity(root.model.tint, 0.2)
            }
            // A child rather than the content item, so that the toolbar can measure its parts.
            Row {
                id: folderLabel
                x: folder.leftPadding
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Rectangle {
                    id: dot
                    anchors.verticalCenter: parent.verticalCenter
                    width: 7
                    height: 7
                    radius: 3.5
                    color: root.model.tint
                }
                Text {
                    id: folderName
                    objectName: "folderName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, root.folderNameRoom)
                    elide: Text.ElideRight
                    text: root.model.noteFolder
                    textFormat: Text.PlainText
                    font: Theme.font(12, Font.Medium)
                    color: Theme.withOpacity("white", 0.85)
                }
                SymbolIcon {
                    id: chevron
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.down"
                    pointSize: 8
                    color: Theme.withOpacity("white", 0.85 * 0.5)
                }
            }
        }

        Rectangle {
            id: badge
            anchors.verticalCenter: parent.verticalCenter
            readonly property color ink: Theme.withOpacity(root.locked ? OnboardingStyle.lilac
                                                           : root.model.previewMode ? OnboardingStyle.mint
                                                           : OnboardingStyle.lilac, 0.8)
            width: badgeRow.implicitWidth + (root.locked ? 0 : 16)
            height: badgeRow.implicitHeight + (root.locked ? 0 : 10)
            radius: height / 2
            color: root.locked ? "transparent" : Theme.withOpacity("white", 0.045)
            Row {
                id: badgeRow
                anchors.centerIn: parent
                spacing: 4
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.locked
                    name: "lock.fill"
                    pointSize: 9
                    color: badge.ink
                }
                Text {
                    objectName: "badge"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.badge
                    font: Theme.spacedFont(9, Font.Bold, root.locked ? 0.6 : 0.7)
                    color: badge.ink
                }
            }
        }
    }

    Row {
        id: tools
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        ToolButton {
            objectName: "modeToggle"
            visible: !root.locked
            symbol: root.model.modeSymbol
            help: root.model.modeHelp
            onClicked: root.model.toggleMode()
        }
        ToolButton {
            objectName: "lockButton"
            symbol: root.model.lockSymbol
            help: root.model.lockHelp
            onClicked: root.model.toggleLock()
        }
        ToolButton {
            objectName: "deleteButton"
            symbol: "trash"
            help: L10n.t("Excluir")
            destructive: true
            onClicked: root.model.deleteSelected()
        }
    }

    // The folder menu, made the first time it opens.
    property IslandMenu madeMenu: null
    function menu(): IslandMenu {
        if (!madeMenu)
            madeMenu = menuComponent.createObject(root.Window.contentItem) as IslandMenu
        return madeMenu
    }
    Component {
        id: menuComponent
        IslandMenu {
            onChosen: action => root.model.choose(action)
        }
    }
}
