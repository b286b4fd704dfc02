pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The history mode: the search bar, the filter chips with their counts, then the cards of the
// listed clips or the empty state.
Item {
    id: root

    required property ClipboardSectionModel section

    Rectangle {
        id: searchBar
        width: parent.width
        height: Math.max(field.implicitHeight, 16) + 16
        radius: height / 2
        color: Theme.withOpacity("white", 0.055)
        border.width: 1
        border.color: Theme.withOpacity(OnboardingStyle.lilac, 0.13)

        SymbolIcon {
            id: glass
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            name: "magnifyingglass"
            pointSize: 12
            color: Theme.withOpacity(OnboardingStyle.lilac, 0.8)
        }
        TextField {
            id: field
            anchors.left: glass.right
            anchors.leftMargin: 6
            anchors.right: clearButton.visible ? clearButton.left : parent.right
            anchors.rightMargin: clearButton.visible ? 6 : 10
            anchors.verticalCenter: parent.verticalCenter
            padding: 0
            background: null
            placeholderText: L10n.t("Buscar no clipboard")
            placeholderTextColor: Theme.withOpacity("white", 0.35)
            color: "white"
            font: Theme.font(12, Font.Normal)
            text: root.section.query
            onTextEdited: root.section.query = text
        }
        AbstractButton {
            id: clearButton
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: root.section.query.length > 0
            width: 14
            height: 14
            Accessible.name: L10n.t("Limpar busca")
            onClicked: root.section.query = ""
            background: null
            contentItem: SymbolIcon {
                name: "xmark.circle.fill"
                pointSize: 12
                color: Theme.withOpacity("white", 0.35)
            }
        }
    }

    Flickable {
        id: chips
        anchors.top: searchBar.bottom
        anchors.topMargin: 8
        width: parent.width
        height: chipRow.height
        contentWidth: chipRow.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chipRow
            spacing: 6
            Repeater {
                model: root.section.chips
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property color foreground: modelData.active ? "white" : Theme.withOpacity("white", 0.48)
                    horizontalPadding: 9
                    verticalPadding: 5
                    onClicked: root.section.filter = modelData.raw
                    Accessible.name: modelData.label
                    background: Rectangle {
                        radius: height / 2
                        color: chip.modelData.active ? Theme.withOpacity(OnboardingStyle.lilac, 0.24)
                                                     : Theme.withOpacity("white", 0.045)
                        border.width: chip.modelData.active ? 1 : 0
                        border.color: Theme.withOpacity(OnboardingStyle.lilac, 0.5)
                    }
                    contentItem: Row {
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: chip.modelData.symbol
                            pointSize: 9
                            color: chip.foreground
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.label
                            font: Theme.font(11, Font.Medium)
                            color: chip.foreground
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.count
                            font: Theme.monospacedFont(9, Font.DemiBold)
                            color: chip.modelData.active ? OnboardingStyle.mint : Theme.withOpacity("white", 0.3)
                        }
                    }
                }
            }
        }
    }

    Item {
        id: body
        anchors.top: chips.bottom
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
            model: root.section.list
            bottomMargin: 10
            ScrollBar.vertical: ScrollBar {}
            delegate: ClipCard {
                id: card
                width: list.width
                inSight: card.y + card.height > list.contentY && card.y < list.contentY + list.height
                store: root.section.store
                copied: card.row.id === root.section.copiedId
                onCopyClicked: root.section.copy(card.row.id)
                onPinClicked: root.section.togglePin(card.row.id)
                onHoverReported: hovering => root.section.hoveringClip = hovering
                // Owned by the list's view, not the card: a change the menu makes rebuilds the cards.
                onMenuRequested: at => root.clipMenu().popup(card, at, root.section.menu(card.row.id))
            }
        }
        BottomFade {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: list.visible
            fadeHeight: 16
        }

        Column {
            anchors.centerIn: parent
            width: parent.width
            visible: !list.visible
            spacing: 8

            ClipboardBuddy {
                anchors.horizontalCenter: parent.horizontalCenter
                scale: 0.82
                looking: root.section.hoveringClip
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.section.emptyTitle
                font: Theme.font(13, Font.DemiBold)
                color: Theme.withOpacity("white", 0.9)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.section.emptyLabel
                font: Theme.font(11, Font.Normal)
                color: OnboardingStyle.secondary
            }
        }
    }

    // The clip menu, made the first time a card asks for it.
    property IslandMenu madeClipMenu: null
    function clipMenu(): IslandMenu {
        if (!madeClipMenu)
            madeClipMenu = clipMenuComponent.createObject(root) as IslandMenu
        return madeClipMenu
    }
    Component {
        id: clipMenuComponent
        IslandMenu {
            onChosen: action => root.section.choose(action)
        }
    }
}
