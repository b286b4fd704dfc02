pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One screenshot tile of the island's tab: the picture, a cyan border and two quick buttons under
// the pointer, the status of its actions; a click opens the file, a drag carries it out, the
// secondary button asks for the menu.
Item {
    id: root

    required property string path
    readonly property ScreenshotTileModel tile: ScreenshotTileModel {
        path: root.path
        hover: tileHover.hovered
        reduceMotion: Theme.reduceMotion
    }

    signal menuRequested(point at)

    width: 118
    height: 74

    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    // Read as the press comes, so that a file deleted meanwhile drags nothing.
    Drag.mimeData: pointer.pressed ? root.tile.dragPayload() : ({})

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 9
        color: Theme.withOpacity("white", 0.05)
        clip: true

        Image {
            anchors.fill: parent
            source: root.tile.thumbnailSource
            asynchronous: true
            cache: false
            fillMode: Image.PreserveAspectCrop
        }

        Rectangle {
            anchors.fill: parent
            visible: root.tile.overlay !== ScreenshotTileModel.None
            gradient: Gradient {
                GradientStop { position: 0.5; color: "transparent" }
                GradientStop { position: 1; color: Theme.withOpacity("black", 0.72) }
            }
        }
    }

    // The whole tile, its quick buttons included: a button that takes the pointer keeps the hover,
    // so the buttons stay while the pointer moves onto them.
    HoverHandler { id: tileHover }

    MouseArea {
        id: pointer
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        drag.target: dragProxy
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.menuRequested(Qt.point(mouse.x, mouse.y))
            else
                root.tile.open()
        }
    }
    // Moves under the pointer while dragging so that the drag can start; the tile stays put.
    Item { id: dragProxy }
    Binding { root.Drag.active: pointer.drag.active }

    // On a dark pill of its own, so that it reads over a light picture as over a dark one.
    Rectangle {
        id: pill
        readonly property real padding: 7
        anchors.centerIn: status
        width: status.width + 2 * padding
        height: status.height + 8
        radius: Math.min(height / 2, 12)
        visible: status.visible
        color: Theme.withOpacity("black", 0.62)
        border.width: 1
        border.color: Theme.withOpacity("white", 0.2)
    }

    Row {
        id: status
        objectName: "tileStatus"
        anchors.centerIn: parent
        visible: root.tile.overlay === ScreenshotTileModel.StatusRow
        spacing: 5
        BusyIndicator {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.tile.working
            running: visible
            implicitWidth: 16
            implicitHeight: 16
            padding: 0
            palette.dark: Theme.withOpacity("white", 0.85)
        }
        SymbolIcon {
            id: statusMark
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.tile.working
            name: "checkmark.circle.fill"
            pointSize: 11
            color: "#30D158"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            // A status longer than the tile goes on a second line, the pill inside the tile.
            width: Math.min(implicitWidth, root.width - 6 - 2 * pill.padding - statusMark.width - status.spacing)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            visible: !root.tile.working
            text: root.tile.status
            font: Theme.font(11, Font.DemiBold)
            color: Theme.withOpacity("white", 0.85)
        }
    }

    Row {
        objectName: "tileQuickButtons"
        x: 7
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        visible: root.tile.overlay === ScreenshotTileModel.QuickButtons
        spacing: 8
        Repeater {
            model: [
                {symbol: "text.viewfinder", tip: "Copiar texto", action: "copyText"},
                {symbol: "person.crop.rectangle.badge.plus", tip: "Remover fundo", action: "removeBackground"}
            ]
            delegate: AbstractButton {
                id: quick
                required property var modelData
                width: 24
                height: 24
                hoverEnabled: true
                Accessible.name: L10n.t(modelData.tip)
                onClicked: root.tile.choose(modelData.action)
                background: Rectangle {
                    radius: width / 2
                    color: Theme.withOpacity("black", 0.45)
                    border.width: 1
                    border.color: Theme.withOpacity("white", 0.25)
                }
                contentItem: SymbolIcon {
                    name: quick.modelData.symbol
                    pointSize: 11
                    color: "white"
                }
                IslandToolTip { text: L10n.t(quick.modelData.tip) }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: "transparent"
        border.color: root.tile.borderColor
        border.width: root.tile.borderWidth
        Behavior on border.color {
            enabled: Theme.transitions && root.tile.hoverDuration > 0
            ColorAnimation { duration: root.tile.hoverDuration; easing.type: Easing.OutQuad }
        }
    }
}
