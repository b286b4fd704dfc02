pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The context menu of a clip card, as the model built it for that clip; the transforms open
// in a second panel beside it.
Popup {
    id: root

    // The island tab's or the clipboard window's model: both build menus and run their entries.
    required property var section
    property var entries: []

    function openFor(clipId: string) {
        entries = section.menu(clipId)
        open()
    }

    padding: 5
    onClosed: transforms.close()

    background: Rectangle {
        radius: 8
        color: "#1E1E22"
        border.width: 1
        border.color: Theme.withOpacity("white", 0.1)
    }

    Column {
        Repeater {
            model: root.entries
            delegate: ClipMenuItem {
                id: line
                required property var modelData
                entry: modelData
                opensSubmenu: modelData.action === "transform"
                onHoveredChanged: {
                    if (hovered && opensSubmenu)
                        transforms.openBeside(line)
                }
                onClicked: {
                    if (opensSubmenu) {
                        transforms.openBeside(line)
                        return
                    }
                    root.close()
                    root.section.choose(modelData.action)
                }
            }
        }
    }

    Popup {
        id: transforms

        property var items: []

        function openBeside(line: ClipMenuItem) {
            items = line.entry.items
            x = root.width - 4
            y = line.y
            open()
        }

        padding: 5
        background: Rectangle {
            radius: 8
            color: "#1E1E22"
            border.width: 1
            border.color: Theme.withOpacity("white", 0.1)
        }
        Column {
            Repeater {
                model: transforms.items
                delegate: ClipMenuItem {
                    required property var modelData
                    entry: modelData
                    onClicked: {
                        root.close()
                        root.section.choose(modelData.action)
                    }
                }
            }
        }
    }
}
