pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One kept file in the Pelda tab: its picture or icon on a square tile, its name and its size.
// Hovering offers a peek, as do the Space key and the accessibility action; dragging the tile out
// carries the kept copy into another application. A right click or the Menu key asks for the
// file's menu.
Item {
    id: root

    // {id, name, sizeText, url}
    required property var item
    required property PeldaSectionModel section
    // Whether the tile offers a peek at its file, which it asks for with peekRequested().
    property bool previewable: false

    signal peekRequested()
    // `at` in the cell's coordinates.
    signal menuRequested(point at)

    readonly property bool hovered: face.hovered

    implicitWidth: 82
    implicitHeight: tile.height + 5 + nameText.height + (sizeText.visible ? sizeText.height : 0)
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: item.name
    Accessible.description: item.sizeText
    Accessible.onPressAction: {
        if (root.previewable)
            root.peekRequested()
    }
    // Space is the cell's own key: without a preview it goes on to the views around.
    Keys.onSpacePressed: event => {
        event.accepted = root.previewable
        if (event.accepted)
            root.peekRequested()
    }

    Keys.onMenuPressed: root.menuRequested(Qt.point(root.width / 2, root.height / 2))

    // Dragged out by the pointer's side below, showing the tile's picture or icon, without its
    // hover controls, held where the pointer took it, as a file manager's drags do. The copy's
    // address is read as the drag starts: a copy gone since carries nothing.
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction

    // The pointer's side of the cell: hover, the tooltip and focus on a press. It takes no focus,
    // so that it never answers the Space key itself.
    AbstractButton {
        id: face
        anchors.fill: parent
        hoverEnabled: true
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true
        IslandToolTip { text: root.item.name }
        onPressed: root.forceActiveFocus()
        background: null
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: eventPoint => root.menuRequested(eventPoint.position)
        }
        DragHandler {
            id: dragOut
            target: null
            // The drag starts once the picture is taken, unless the pointer has let go meanwhile.
            onActiveChanged: {
                if (!active) {
                    root.Drag.active = false
                    return
                }
                const held = face.mapToItem(thumbnail, centroid.pressPosition)
                thumbnail.grabToImage(picture => {
                    if (!dragOut.active)
                        return
                    root.Drag.imageSource = picture.url
                    root.Drag.hotSpot = Qt.point(Math.max(0, Math.min(held.x, thumbnail.width)),
                                                 Math.max(0, Math.min(held.y, thumbnail.height)))
                    root.Drag.mimeData = root.section.dragData(root.item.id)
                    root.Drag.active = true
                })
            }
        }
    }

    Item {
        anchors.fill: parent

        Rectangle {
            id: tile
            anchors.horizontalCenter: parent.horizontalCenter
            width: 78
            height: 78
            radius: 13
            color: Theme.withOpacity("white", 0.06)

            // The shadow below the tile, layered strokes.
            Repeater {
                model: 3
                delegate: Rectangle {
                    required property int index
                    z: -1
                    x: -index - 1
                    y: 2 - index - 1
                    width: tile.width + 2 * (index + 1)
                    height: tile.height + 2 * (index + 1)
                    radius: tile.radius + index + 1
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.withOpacity("black", 0.35 / (index + 2))
                }
            }

            PeldaThumbnail {
                id: thumbnail
                anchors.fill: parent
                store: root.section.store
                itemId: root.item.id
                radius: tile.radius
            }

            Rectangle {
                anchors.fill: parent
                radius: tile.radius
                color: "transparent"
                border.width: 1
                border.color: root.hovered ? Theme.withOpacity(OnboardingStyle.lilac, 0.7) : Theme.withOpacity("white", 0.14)
            }

            AbstractButton {
                visible: root.hovered && root.previewable
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 4
                width: 22
                height: 22
                IslandToolTip { text: L10n.t("Espiar") }
                Accessible.name: L10n.t("Espiar")
                background: Rectangle {
                    radius: width / 2
                    color: Theme.withOpacity("black", 0.55)
                }
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "eye.fill"
                        pointSize: 9
                        color: "white"
                    }
                }
                onClicked: root.peekRequested()
            }
        }

        Text {
            id: nameText
            anchors.top: tile.bottom
            anchors.topMargin: 5
            width: 82
            horizontalAlignment: Text.AlignHCenter
            text: root.item.name
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font: Theme.font(11, Font.Normal)
            color: Theme.withOpacity("white", 0.85)
        }
        Text {
            id: sizeText
            anchors.top: nameText.bottom
            width: 82
            horizontalAlignment: Text.AlignHCenter
            visible: root.item.sizeText !== ""
            text: root.item.sizeText
            font: Theme.font(8.5, Font.Normal)
            color: Theme.withOpacity("white", 0.35)
        }
    }
}
