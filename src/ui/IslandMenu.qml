pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// A menu of the island: one IslandMenuItem per entry; an entry with items opens them in a submenu
// beside the menu. It opens at a point, below it or above it, wherever it fits inside the island
// (the only part of the panel that takes the pointer), and closes as soon as the island moves.
// A menu or submenu taller than the island scrolls.
MenuPopup {
    id: root

    property var entries: []
    // The island it opened in, its room and the point it opened at, in the parent's coordinates.
    property PopupArea island: null
    property rect room
    property rect anchor

    signal chosen(string action)

    // Opens with `lines` at `point` of `item`.
    function popup(item: Item, point: point, lines: var) {
        entries = lines
        island = PopupPlacement.areaOf(item)
        room = PopupPlacement.roomOf(item, root.parent)
        const at = item.mapToItem(root.parent, point.x, point.y)
        anchor = Qt.rect(at.x, at.y, 0, 0)
        open()
    }

    // No taller than the room: past that its lines scroll.
    readonly property real tallest: Math.max(0, room.height - 2 * PopupPlacement.margin)
    // A submenu opens over the menu's padding and is as wide as the menu, as their lines are: past
    // the menu's edge it reaches its width less that padding, room the menu keeps beside it.
    readonly property bool hasSubmenus: entries.some(entry => entry.items !== undefined)
    readonly property point corner: PopupPlacement.menu(room, Qt.point(anchor.x, anchor.y), Qt.size(width, height),
                                                        hasSubmenus ? width - padding : 0)
    // The side the submenus open on, where the arrows of the lines that open them point. Until
    // one is open a submenu is taken to be as wide as this menu, as their lines are.
    readonly property rect besideLines: Qt.rect(x + padding, y, width - 2 * padding, 0)
    readonly property bool submenusOpenLeft: PopupPlacement.opensLeft(
        room, besideLines, Qt.size(submenu.opened ? submenu.width : width, 0))
    x: corner.x
    y: corner.y
    height: Math.min(implicitHeight, tallest)
    padding: 5
    onClosed: submenu.close()

    Connections {
        target: root.island
        function onSettledChanged() {
            if (!root.island.settled)
                root.close()
        }
    }

    background: PopupBackdrop {}

    contentItem: IslandMenuLines {
        entries: root.entries
        submenusOpenLeft: root.submenusOpenLeft
        onLineHovered: line => {
            if (line.opensSubmenu)
                submenu.openBeside(line)
            else if (line.enabled)
                submenu.close()
        }
        onLineClicked: line => {
            if (line.opensSubmenu) {
                submenu.openBeside(line)
                return
            }
            root.close()
            root.chosen(line.entry.action)
        }
    }

    Popup {
        id: submenu

        property var items: []
        property rect anchor

        // Beside the menu, over its padding, with its first line level with `line`.
        function openBeside(line: IslandMenuItem) {
            items = line.entry.items
            const top = line.mapToItem(submenu.parent, 0, 0)
            anchor = Qt.rect(root.besideLines.x, top.y - submenu.padding, root.besideLines.width, line.height)
            open()
        }

        readonly property point corner: PopupPlacement.beside(root.room, anchor, Qt.size(width, height))
        parent: root.parent
        // Escape is the menu's: a second Escape shortcut in the window would make both ambiguous,
        // and neither would fire. The menu takes its submenu with it when it closes.
        closePolicy: Popup.CloseOnPressOutside
        x: corner.x
        y: corner.y
        height: Math.min(implicitHeight, root.tallest)
        padding: 5
        background: PopupBackdrop {}

        contentItem: IslandMenuLines {
            entries: submenu.items
            onLineClicked: line => {
                root.close()
                root.chosen(line.entry.action)
            }
        }
    }
}
