pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One named stack of the Pelda tab: its header with the count and size, the share button and the
// stack's menu button, then its files in a grid.
Rectangle {
    id: root

    // {name, title, summary, items}
    required property var group
    required property PeldaSectionModel section
    // Whether its cells offer a peek, which they ask for with peekRequested() and their id.
    property bool previewable: false

    signal peekRequested(string itemId)
    // A cell's menu, `at` in that cell's coordinates.
    signal itemMenuRequested(string itemId, Item cell, point at)
    signal shareRequested()
    signal stackMenuRequested(Item button)

    readonly property real innerWidth: width - 2 * 11
    readonly property int columns: section.gridColumns(innerWidth)

    implicitHeight: content.implicitHeight + 2 * 11
    radius: 14
    color: Theme.withOpacity("white", 0.035)
    border.width: 1
    border.color: Theme.hairline

    Column {
        id: content
        x: 11
        y: 11
        width: root.innerWidth
        spacing: 9

        Item {
            width: parent.width
            height: Math.max(nameButton.height, 24)

            SymbolIcon {
                id: stackIcon
                anchors.verticalCenter: parent.verticalCenter
                name: "square.stack.3d.up.fill"
                pointSize: 11
                color: Theme.violet
            }
            // The title elided in the middle; the whole of it as the tooltip.
            AbstractButton {
                id: nameButton
                anchors.left: stackIcon.right
                anchors.leftMargin: 7
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, shareButton.x - 7 - x - summaryText.implicitWidth - 7))
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                background: null
                contentItem: Text {
                    text: root.group.title
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font: Theme.font(12.5, Font.DemiBold)
                    color: "white"
                }
                IslandToolTip { text: root.group.title }
            }
            Text {
                id: summaryText
                anchors.left: nameButton.right
                anchors.leftMargin: 7
                anchors.verticalCenter: parent.verticalCenter
                text: root.group.summary
                font: Theme.font(10, Font.Normal)
                color: Theme.withOpacity("white", 0.4)
            }
            AbstractButton {
                id: shareButton
                objectName: "stackShareButton"
                anchors.right: menuButton.left
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 24
                hoverEnabled: true
                Accessible.name: L10n.t("Compartilhar pilha…")
                IslandToolTip { text: L10n.t("Compartilhar pilha…") }
                background: null
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "square.and.arrow.up"
                        pointSize: 12
                        color: OnboardingStyle.lilac
                    }
                }
                onClicked: root.shareRequested()
            }
            AbstractButton {
                id: menuButton
                objectName: "stackMenuButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 24
                hoverEnabled: true
                Accessible.name: L10n.t("Pilha")
                background: null
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "ellipsis"
                        pointSize: 12
                        color: Theme.withOpacity("white", 0.5)
                    }
                }
                onClicked: root.stackMenuRequested(menuButton)
            }
        }

        Grid {
            columns: root.columns
            columnSpacing: 14
            rowSpacing: 14
            Repeater {
                model: root.group.items
                delegate: Item {
                    id: slot
                    required property var modelData
                    width: (root.innerWidth - (root.columns - 1) * 14) / root.columns
                    height: cell.implicitHeight
                    PeldaItemCell {
                        id: cell
                        anchors.horizontalCenter: parent.horizontalCenter
                        item: slot.modelData
                        section: root.section
                        previewable: root.previewable
                        onPeekRequested: root.peekRequested(slot.modelData.id)
                        onMenuRequested: at => root.itemMenuRequested(slot.modelData.id, cell, at)
                    }
                }
            }
        }
    }
}
