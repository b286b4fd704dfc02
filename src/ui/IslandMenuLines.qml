pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The lines of an island menu or submenu. Taller than the room it is given, it scrolls, so that
// a long list (the stacks a file can move into) keeps every entry in reach inside the island.
Flickable {
    id: root

    property var entries: []
    // Where the submenus of these lines open.
    property bool submenusOpenLeft: false

    signal lineHovered(IslandMenuItem line)
    signal lineClicked(IslandMenuItem line)

    implicitWidth: lines.implicitWidth + (scrolls ? bar.width : 0)
    implicitHeight: lines.implicitHeight
    contentWidth: lines.implicitWidth
    contentHeight: lines.implicitHeight
    readonly property bool scrolls: contentHeight > height
    interactive: scrolls
    clip: scrolls
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        id: bar
        policy: root.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    // No line is chosen by the press that opened the menu, nor by one within a double click of it.
    MenuLinesGuard {
        implicitWidth: lines.implicitWidth
        implicitHeight: lines.implicitHeight

        Column {
            id: lines
            Repeater {
                model: root.entries
                delegate: IslandMenuItem {
                    id: line
                    required property var modelData
                    entry: modelData
                    submenuOpensLeft: root.submenusOpenLeft
                    onHoveredChanged: {
                        if (hovered)
                            root.lineHovered(line)
                    }
                    onClicked: root.lineClicked(line)
                }
            }
        }
    }
}
