pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The island's screenshots tab: header with the count, the search and the hub's button, then the
// empty state, the not-found state or the grid of tiles.
Item {
    id: root

    required property ScreenshotsStore store
    // A function without arguments that opens the screenshots hub; none hides the button.
    property var openHub: null

    readonly property ScreenshotsSectionModel section: ScreenshotsSectionModel {
        store: root.store
        reduceMotion: Theme.reduceMotion
        openHub: root.openHub
    }

    anchors.fill: parent

    Item {
        id: header
        x: 12
        y: 10
        width: parent.width - 24
        height: 34

        Rectangle {
            id: badge
            width: 34
            height: 34
            radius: 12
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.withOpacity(Theme.magenta, 0.9) }
                GradientStop { position: 1; color: Theme.withOpacity(Theme.cyan, 0.75) }
            }
            SymbolIcon {
                anchors.centerIn: parent
                name: "camera.macro"
                pointSize: 15
                color: "white"
            }
        }

        Column {
            id: titleBlock
            anchors.left: badge.right
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Row {
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.t("Capturas")
                    font: Theme.font(13, Font.Bold)
                    color: "white"
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: countLabel.implicitWidth + 12
                    height: countLabel.implicitHeight + 4
                    radius: height / 2
                    color: Theme.withOpacity("white", 0.12)
                    Text {
                        id: countLabel
                        objectName: "shotCount"
                        anchors.centerIn: parent
                        text: root.section.count
                        font: Theme.font(10, Font.Bold)
                        color: Theme.withOpacity("white", 0.8)
                    }
                }
            }
            Text {
                text: L10n.t("Olha o que você guardou.")
                font: Theme.font(10, Font.Normal)
                color: Theme.withOpacity("white", 0.48)
            }
        }

        Rectangle {
            id: search
            anchors.right: openButton.visible ? openButton.left : parent.right
            anchors.rightMargin: openButton.visible ? 10 : 0
            anchors.verticalCenter: parent.verticalCenter
            // Wide enough for its placeholder where the header has room.
            width: Math.min(Math.max(210, 9 + glass.width + 6 + Math.ceil(placeholderMetrics.boundingRect.width) + 8 + 9),
                            header.width - titleBlock.x - titleBlock.implicitWidth - 16
                            - (openButton.visible ? openButton.width + 10 : 0))
            height: 28
            radius: height / 2
            color: Theme.withOpacity("white", 0.055)
            border.width: 1
            border.color: Theme.withOpacity("white", 0.08)

            SymbolIcon {
                id: glass
                x: 9
                anchors.verticalCenter: parent.verticalCenter
                name: "magnifyingglass"
                pointSize: 11
                color: Theme.withOpacity(Theme.cyan, 0.85)
            }
            TextField {
                id: field
                objectName: "shotSearch"
                anchors.left: glass.right
                anchors.leftMargin: 6
                anchors.right: clearButton.visible ? clearButton.left : parent.right
                anchors.rightMargin: clearButton.visible ? 6 : 9
                anchors.verticalCenter: parent.verticalCenter
                padding: 0
                background: null
                placeholderText: L10n.t("Buscar (inclusive texto na imagem)")
                placeholderTextColor: Theme.withOpacity("white", 0.35)
                color: "white"
                font: Theme.font(11, Font.Normal)
                text: root.section.query
                onTextEdited: root.section.query = text
                TextMetrics {
                    id: placeholderMetrics
                    font: field.font
                    text: field.placeholderText
                }
            }
            AbstractButton {
                id: clearButton
                objectName: "shotClearQuery"
                anchors.right: parent.right
                anchors.rightMargin: 9
                anchors.verticalCenter: parent.verticalCenter
                visible: root.section.showsClear
                width: 14
                height: 14
                hoverEnabled: true
                Accessible.name: L10n.t("Limpar busca")
                onClicked: root.section.clearQuery()
                background: null
                contentItem: SymbolIcon {
                    name: "xmark.circle.fill"
                    pointSize: 11
                    color: Theme.withOpacity("white", 0.45)
                }
                IslandToolTip { text: L10n.t("Limpar busca") }
            }
        }

        AbstractButton {
            id: openButton
            objectName: "shotOpenHub"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.section.showsOpenHub
            width: 30
            height: 30
            hoverEnabled: true
            Accessible.name: L10n.t("Abrir hub de capturas")
            onClicked: root.section.requestHub()
            background: Rectangle {
                radius: width / 2
                color: Theme.withOpacity("white", 0.08)
            }
            // A symbol draws as large as its item: held at its own size in the circle's middle.
            contentItem: Item {
                SymbolIcon {
                    objectName: "shotOpenHubSymbol"
                    anchors.centerIn: parent
                    name: "arrow.up.right.square"
                    pointSize: 13
                    color: Theme.withOpacity("white", 0.75)
                }
            }
            IslandToolTip { text: L10n.t("Abrir hub de capturas") }
        }
    }

    Item {
        id: content
        x: 12
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        width: parent.width - 24

        Column {
            objectName: "shotEmpty"
            anchors.centerIn: parent
            visible: root.section.content === ScreenshotsSectionModel.Empty
            spacing: 7
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "camera.macro"
                pointSize: 27
                color: Theme.cyan
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.t("A câmera está de folga.")
                font: Theme.font(13, Font.DemiBold)
                color: Theme.withOpacity("white", 0.84)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.t("Faça uma captura e ela aparece por aqui.")
                font: Theme.font(11, Font.Normal)
                color: Theme.withOpacity("white", 0.48)
            }
        }

        Column {
            objectName: "shotNotFound"
            anchors.centerIn: parent
            width: parent.width
            visible: root.section.content === ScreenshotsSectionModel.NotFound
            spacing: 8
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "text.magnifyingglass"
                pointSize: 24
                color: Theme.withOpacity("white", 0.35)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
                text: root.section.notFoundText
                font: Theme.font(12, Font.Normal)
                color: Theme.withOpacity("white", 0.5)
            }
            AbstractButton {
                objectName: "shotNotFoundClear"
                anchors.horizontalCenter: parent.horizontalCenter
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight
                onClicked: root.section.clearQuery()
                background: null
                contentItem: Text {
                    text: L10n.t("Limpar busca")
                    font: Theme.font(11, Font.DemiBold)
                    color: Theme.cyan
                }
            }
        }

        GridView {
            id: grid
            objectName: "shotGrid"
            // Reaches 8 past the content so that every column, the last one too, carries its gap.
            anchors.fill: parent
            anchors.rightMargin: -8
            visible: root.section.content === ScreenshotsSectionModel.Grid
            clip: true
            // As many columns of at least 118 + 8 as fit, sharing the width; each tile centred in its cell.
            readonly property int columns: Math.max(1, Math.floor(width / (118 + 8)))
            cellWidth: width / columns
            cellHeight: 74 + 8
            bottomMargin: 10
            model: root.section.tiles
            ScrollIndicator.vertical: ScrollIndicator { active: true }
            // Tiles that stay keep their place in the model; only those that come fade in and
            // those that make room slide.
            add: Transition {
                enabled: Theme.transitions && root.section.animatesChange
                SpringAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                    spring: root.section.springStiffness
                    damping: root.section.springDamping
                    epsilon: 0.01
                }
            }
            displaced: Transition {
                enabled: Theme.transitions && root.section.animatesChange
                SpringAnimation {
                    properties: "x,y"
                    spring: root.section.springStiffness
                    damping: root.section.springDamping
                    epsilon: 0.5
                }
            }
            delegate: Item {
                id: cell
                required property string path
                width: grid.cellWidth
                height: grid.cellHeight
                ScreenshotCell {
                    id: shot
                    x: (parent.width - 8 - width) / 2
                    path: cell.path
                    onMenuRequested: at => {
                        root.menuTile = shot.tile
                        root.tileMenu().popup(shot, at, shot.tile.menuEntries)
                    }
                }
            }
        }
        BottomFade {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: grid.visible
            fadeHeight: 16
        }
    }

    // The tile menu, made the first time a tile asks for it; it answers the tile that opened it.
    property ScreenshotTileModel menuTile: null
    property IslandMenu madeTileMenu: null
    function tileMenu(): IslandMenu {
        if (!madeTileMenu)
            madeTileMenu = tileMenuComponent.createObject(root) as IslandMenu
        return madeTileMenu
    }
    Component {
        id: tileMenuComponent
        IslandMenu {
            onChosen: action => {
                if (root.menuTile)
                    root.menuTile.choose(action)
            }
        }
    }
}
