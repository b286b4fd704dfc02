pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The whole clipboard history in its own window: title, count, search and clear button over the
// filter chips and three columns of cards, or a message when nothing is left to show.
StandaloneWindow {
    id: root

    required property ClipboardWindowModel model

    title: "Clipboard"

    AuroraBackground {
        anchors.fill: parent
        topColor: Theme.violet
        bottomColor: Theme.cyan
        topOpacity: 0.28
        bottomOpacity: 0.16
        topRadius: 620
        bottomRadius: 560
    }

    Column {
        id: page
        x: 24
        y: 24
        width: parent.width - 48
        height: parent.height - 48
        spacing: 14

        Row {
            id: header
            width: parent.width
            spacing: 14

            Text {
                id: heading
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                font: Theme.font(26, Font.Bold)
                color: "white"
            }
            Rectangle {
                id: badge
                objectName: "count"
                anchors.verticalCenter: parent.verticalCenter
                width: countText.implicitWidth + 16
                height: countText.implicitHeight + 6
                radius: height / 2
                color: Theme.withOpacity("white", 0.07)
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: root.model.count
                    font: Theme.font(13, Font.DemiBold)
                    color: Theme.withOpacity("white", 0.4)
                }
            }
            Item {
                width: Math.max(0, header.width - heading.width - badge.width - search.width - clear.width - 4 * header.spacing)
                height: 1
            }
            Rectangle {
                id: search
                anchors.verticalCenter: parent.verticalCenter
                width: searchRow.implicitWidth + 24
                height: searchRow.implicitHeight + 16
                radius: height / 2
                color: Theme.withOpacity("white", 0.07)
                Row {
                    id: searchRow
                    anchors.centerIn: parent
                    spacing: 6
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "magnifyingglass"
                        pointSize: 13
                        color: Theme.withOpacity("white", 0.4)
                    }
                    TextField {
                        id: searchField
                        objectName: "search"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 160
                        padding: 0
                        background: null
                        placeholderText: L10n.t("Buscar")
                        placeholderTextColor: Theme.withOpacity("white", 0.4)
                        color: "white"
                        selectionColor: Theme.withOpacity(Theme.accent, 0.6)
                        font: Theme.font(13, Font.Normal)
                        text: root.model.query
                        onTextEdited: root.model.query = text
                    }
                }
            }
            AbstractButton {
                id: clear
                objectName: "clear"
                // Buttons leave the keyboard focus where it is (in the search field).
                focusPolicy: Qt.NoFocus
                anchors.verticalCenter: parent.verticalCenter
                hoverEnabled: true
                Accessible.name: L10n.t("Limpar")
                onClicked: root.model.clearUnpinned()
                leftPadding: 12
                rightPadding: 12
                topPadding: 8
                bottomPadding: 8
                background: Rectangle {
                    radius: height / 2
                    color: Theme.withOpacity("white", 0.06)
                }
                contentItem: Row {
                    spacing: 6
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "trash"
                        pointSize: 12
                        color: Theme.withOpacity("white", 0.7)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.t("Limpar")
                        font: Theme.font(12, Font.Medium)
                        color: Theme.withOpacity("white", 0.7)
                    }
                }
                IslandToolTip { text: L10n.t("Remove tudo, menos os fixados") }
            }
        }

        Row {
            id: chips
            spacing: 8
            Repeater {
                model: root.model.chips
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    objectName: "chip-" + modelData.raw
                    focusPolicy: Qt.NoFocus
                    Accessible.name: modelData.label
                    onClicked: root.model.filter = modelData.raw
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 6
                    bottomPadding: 6
                    background: Rectangle {
                        radius: height / 2
                        color: chip.modelData.active ? Theme.withOpacity(Theme.accent, 0.28) : Theme.withOpacity("white", 0.05)
                        border.width: chip.modelData.active ? 1 : 0
                        border.color: Theme.withOpacity(Theme.accent, 0.55)
                    }
                    contentItem: Row {
                        spacing: 5
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: chip.modelData.symbol
                            pointSize: 10
                            color: chip.modelData.active ? "white" : Theme.withOpacity("white", 0.5)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.label
                            font: Theme.font(12, Font.Medium)
                            color: chip.modelData.active ? "white" : Theme.withOpacity("white", 0.5)
                        }
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: parent.height - header.height - chips.height - 2 * parent.spacing

            // The page scrolls as one, but each column makes only the cards in sight: the columns
            // stay in the viewport and follow the page's scroll, which spans the tallest column.
            Flickable {
                id: grid
                objectName: "grid"
                anchors.fill: parent
                visible: !root.model.empty
                clip: true
                contentWidth: width
                contentHeight: columns.tallest + 24
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                Row {
                    id: columns
                    readonly property real tallest: {
                        let tallest = 0;
                        for (let i = 0; i < columnViews.count; ++i) {
                            const column = columnViews.itemAt(i) as ListView;
                            if (column)
                                tallest = Math.max(tallest, column.contentHeight);
                        }
                        return tallest;
                    }
                    y: grid.contentY
                    width: grid.width
                    height: grid.height
                    spacing: 12
                    Repeater {
                        id: columnViews
                        model: root.model.columns
                        delegate: ListView {
                            id: column
                            required property ClipCardColumn modelData
                            model: column.modelData
                            width: (columns.width - 2 * columns.spacing) / 3
                            height: columns.height
                            interactive: false
                            currentIndex: -1
                            spacing: 12
                            contentY: grid.contentY + originY
                            delegate: ClipWindowCard {
                                id: card
                                width: column.width
                                inSight: card.y + card.height > column.contentY && card.y < column.contentY + column.height
                                store: root.model.store
                                copied: card.card.id === root.model.copiedId
                                copiedFill: root.model.copiedFill
                                onCopyClicked: root.model.copy(card.card.id)
                                onPinClicked: root.model.togglePin(card.card.id)
                                onMenuRequested: clipMenu.popup(card, Qt.point(card.width / 2, card.height / 2),
                                                                root.model.menu(card.card.id))
                            }
                        }
                    }
                }
            }

            Column {
                anchors.centerIn: parent
                visible: root.model.empty
                spacing: 10
                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "doc.on.clipboard"
                    pointSize: 34
                    color: Theme.withOpacity("white", 0.3)
                }
                Text {
                    objectName: "emptyText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.model.emptyText
                    font: Theme.font(14, Font.Normal)
                    color: Theme.withOpacity("white", 0.5)
                }
            }
        }
    }

    IslandMenu {
        id: clipMenu
        parent: root.contentItem
        onChosen: action => root.model.choose(action)
    }
}
