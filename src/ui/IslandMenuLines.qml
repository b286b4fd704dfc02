pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The lines of an island menu or submenu. Taller than the room it is given, it scrolls, so that
// a long list (the stacks a file can move into) keeps every entry in reach inside the island. The
// pointer and the keys share one highlighted line.
Flickable {
    id: root

    property var entries: []
    // Where the submenus of these lines open.
    property bool submenusOpenLeft: false
    // The line whose submenu is open, which stays highlighted while the pointer is in it; -1.
    property int submenuLine: -1
    readonly property MenuHighlight highlight: MenuHighlight {
        entries: root.entries
    }

    signal lineHovered(IslandMenuItem line)
    signal lineClicked(IslandMenuItem line)

    // The line of entry `index`.
    function lineAt(index: int): IslandMenuItem {
        return lineRepeater.itemAt(index) as IslandMenuItem
    }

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

    // A line the keys reach comes into sight.
    Connections {
        target: root.highlight
        function onIndexChanged() {
            const line = root.lineAt(root.highlight.index)
            if (line && root.scrolls)
                root.contentY = Math.max(Math.min(root.contentY, line.y), line.y + line.height - root.height)
        }
    }

    // No line is chosen by the press that opened the menu, nor by the rest of its run of clicks.
    MenuLinesGuard {
        implicitWidth: lines.implicitWidth
        implicitHeight: lines.implicitHeight

        Column {
            id: lines
            Repeater {
                id: lineRepeater
                model: root.entries
                delegate: IslandMenuItem {
                    id: line
                    required property var modelData
                    required index
                    entry: modelData
                    submenuOpensLeft: root.submenusOpenLeft
                    highlighted: root.highlight.index === line.index || root.submenuLine === line.index
                    onHoveredChanged: {
                        if (hovered) {
                            root.highlight.select(line.index)
                            root.lineHovered(line)
                        } else {
                            root.highlight.leave(line.index)
                        }
                    }
                    onClicked: root.lineClicked(line)
                }
            }
        }
    }
}
