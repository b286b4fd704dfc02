pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// A menu of the island: one IslandMenuItem per entry; an entry with items opens them in a submenu
// beside the menu. It opens at a point, below it or above it, wherever it fits inside the island
// (the only part of the panel that takes the pointer), and closes as soon as the island moves.
// A menu or submenu taller than the island scrolls. From the keyboard, Up and Down move over the
// lines of the submenu while it is open, else of the menu; Right opens the highlighted line's
// submenu and Left closes it; Return chooses.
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
        root.menuLines.highlight.clear()
        open()
    }

    function choose(line: IslandMenuItem) {
        root.close()
        root.chosen(line.entry.action)
    }

    // The highlighted line of `lines`, when it can be chosen.
    function highlightedLine(lines: IslandMenuLines): IslandMenuItem {
        return lines.highlight.index >= 0 ? lines.lineAt(lines.highlight.index) : null
    }

    onMenuKey: key => {
        const lines = submenu.opened ? root.submenuLines : root.menuLines
        const line = highlightedLine(lines)
        switch (key) {
        case MenuInputFilter.Up:
        case MenuInputFilter.Down:
            lines.highlight.step(key === MenuInputFilter.Down ? 1 : -1)
            break
        case MenuInputFilter.Left:
            if (submenu.opened) {
                root.menuLines.highlight.select(submenu.lineIndex)
                submenu.close()
            }
            break
        case MenuInputFilter.Right:
        case MenuInputFilter.Choose:
            if (line && line.opensSubmenu) {
                submenu.openBeside(line)
                root.submenuLines.highlight.step(1)
            } else if (line && key === MenuInputFilter.Choose) {
                root.choose(line)
            }
            break
        }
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
    faces: [root.background, submenu.background]
    onClosed: submenu.close()

    Connections {
        target: root.island
        function onSettledChanged() {
            if (!root.island.settled)
                root.close()
        }
    }

    background: PopupBackdrop {}

    // Its lines, and its submenu's.
    readonly property IslandMenuLines menuLines: contentItem as IslandMenuLines
    readonly property IslandMenuLines submenuLines: submenu.contentItem as IslandMenuLines

    contentItem: IslandMenuLines {
        entries: root.entries
        submenusOpenLeft: root.submenusOpenLeft
        submenuLine: submenu.visible ? submenu.lineIndex : -1
        onLineHovered: line => {
            if (line.opensSubmenu)
                submenu.openBeside(line)
            else if (line.enabled)
                submenu.close()
        }
        onLineClicked: line => {
            if (line.opensSubmenu)
                submenu.openBeside(line)
            else
                root.choose(line)
        }
    }

    Popup {
        id: submenu

        property var items: []
        property rect anchor
        // The menu's line it opened from.
        property int lineIndex: -1

        // Beside the menu, over its padding, with its first line level with `line`.
        function openBeside(line: IslandMenuItem) {
            if (submenu.opened && submenu.lineIndex === line.index)
                return
            items = line.entry.items
            lineIndex = line.index
            root.submenuLines.highlight.clear()
            const top = line.mapToItem(submenu.parent, 0, 0)
            anchor = Qt.rect(root.besideLines.x, top.y - submenu.padding, root.besideLines.width, line.height)
            open()
        }

        readonly property point corner: PopupPlacement.beside(root.room, anchor, Qt.size(width, height))
        parent: root.parent
        // Its keys are the menu's, which takes its submenu with it when it closes.
        closePolicy: Popup.CloseOnPressOutside
        x: corner.x
        y: corner.y
        height: Math.min(implicitHeight, root.tallest)
        padding: 5
        background: PopupBackdrop {}

        contentItem: IslandMenuLines {
            entries: submenu.items
            onLineClicked: line => root.choose(line)
        }
    }
}
