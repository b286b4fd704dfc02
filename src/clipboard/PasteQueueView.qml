pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The paste-queue mode: the caption with the hot key, "paste next" and "clear" while the queue
// holds something, then the queued texts in order or the small empty state.
Item {
    id: root

    required property ClipboardSectionModel section

    Item {
        id: header
        width: parent.width
        height: Math.max(caption.implicitHeight, nextButton.implicitHeight)

        Text {
            id: caption
            anchors.left: parent.left
            anchors.right: buttons.left
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.t("COLAR EM SEQUÊNCIA · ⌥⇧V")
            elide: Text.ElideRight
            font: Theme.spacedFont(10, Font.DemiBold, 0.5)
            color: Theme.withOpacity("white", 0.35)
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: list.count > 0
            spacing: 10

            AbstractButton {
                id: nextButton
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.section.pasteNext()
                background: null
                contentItem: Row {
                    spacing: 3
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.down.doc"
                        pointSize: 11
                        color: Theme.accent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.t("Colar próximo")
                        font: Theme.font(11, Font.Medium)
                        color: Theme.accent
                    }
                }
            }
            AbstractButton {
                anchors.verticalCenter: parent.verticalCenter
                hoverEnabled: true
                width: 14
                height: 14
                IslandToolTip { text: L10n.t("Limpar a fila") }
                Accessible.name: L10n.t("Limpar a fila")
                onClicked: root.section.clearQueue()
                background: null
                contentItem: SymbolIcon {
                    name: "trash"
                    pointSize: 11
                    color: Theme.withOpacity("white", 0.4)
                }
            }
        }
    }

    Item {
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width

        ListView {
            id: list
            anchors.fill: parent
            visible: count > 0
            clip: true
            spacing: 6
            boundsBehavior: Flickable.StopAtBounds
            model: root.section.queueRows
            bottomMargin: 10
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: queueRow
                required property var modelData
                width: list.width
                height: 34 + 16
                radius: 11
                color: Theme.withOpacity("white", 0.05)

                Rectangle {
                    id: badge
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34
                    height: 34
                    radius: 8
                    color: queueRow.modelData.next ? Theme.withOpacity(Theme.accent, 0.4) : Theme.withOpacity("white", 0.06)
                    Text {
                        anchors.centerIn: parent
                        text: queueRow.modelData.badge
                        font: Theme.font(queueRow.modelData.next ? 9 : 11, Font.Bold)
                        color: queueRow.modelData.next ? "white" : Theme.withOpacity("white", 0.4)
                    }
                }
                Text {
                    anchors.left: badge.right
                    anchors.leftMargin: 10
                    anchors.right: removeButton.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: queueRow.modelData.text.replace(/\n/g, " ")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.font(12, Font.Normal)
                    color: "white"
                }
                AbstractButton {
                    id: removeButton
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    Accessible.name: L10n.t("Remover")
                    onClicked: root.section.removeQueueEntry(queueRow.modelData.index)
                    background: null
                    contentItem: SymbolIcon {
                        name: "xmark"
                        pointSize: 10
                        color: Theme.withOpacity("white", 0.35)
                    }
                }
            }
        }
        BottomFade {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: list.visible
            fadeHeight: 16
        }
        EmptyMini {
            anchors.fill: parent
            visible: !list.visible
            symbol: "list.bullet.rectangle"
            text: L10n.t("Adicione clips à fila e cole um a um com ⌥⇧V")
        }
    }
}
