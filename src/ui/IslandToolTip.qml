pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import RodudoVirer

// The tooltip of the button it is declared in, in the island's dark look. It shows once the
// pointer has rested on the button of a settled island, never while the island moves, below the
// button or wherever it fits inside the island; it is made each time it shows.
Item {
    id: root

    required property string text
    // Set, the tooltip opens beside this item, level with the button, rather than below the
    // button over what lies under it: a sidebar whose rows lie one under the other.
    property Item opensBeside: null
    // Any button: a Button of the style is a template button, not the style's AbstractButton.
    readonly property T.AbstractButton control: parent as T.AbstractButton

    readonly property bool hovered: control !== null && control.hovered
    // Looked up as the pointer comes, when the button sits in its final place.
    readonly property PopupArea island: hovered ? PopupPlacement.areaOf(control) : null
    // A menu or a prompt open over the window while the pointer rests here: a popup in the
    // window's overlay other than this tooltip and the one the button itself sits in. The tooltip
    // goes, and waits for it to close, so that it never lies over a prompt's title or a menu.
    readonly property bool covered: {
        const overlay = T.Overlay.overlay
        if (!hovered || !overlay)
            return false
        const own = tip ? tip.contentItem.parent : null
        let home = control
        while (home && home.parent !== overlay)
            home = home.parent
        for (let i = 0; i < overlay.children.length; ++i) {
            const popup = overlay.children[i]
            if (popup.visible && popup !== own && popup !== home)
                return true
        }
        return false
    }
    readonly property bool wanted: hovered && !covered && (island === null || island.settled)
    // Made when it shows, gone when it hides.
    property ToolTip tip: null

    // Put away on the event loop's next turn, not inside the change that made it unwanted:
    // closing it changes the overlay that `covered` reads.
    Timer {
        interval: 0
        running: !root.wanted && root.tip !== null
        onTriggered: {
            root.tip.close()
            root.tip.destroy()
            root.tip = null
        }
    }

    Timer {
        interval: 600
        running: root.wanted && root.tip === null
        // Known as this tooltip's own before it joins the overlay.
        onTriggered: {
            root.tip = face.createObject(root)
            root.tip.open()
        }
    }

    Component {
        id: face

        ToolTip {
            readonly property rect room: PopupPlacement.roomOf(root.control, root.control)
            // The item it opens beside, a little apart, as tall as the tooltip and centred on the
            // button, in the button's coordinates.
            readonly property rect besideRect: {
                if (!root.opensBeside)
                    return Qt.rect(0, 0, 0, 0)
                const left = root.opensBeside.mapToItem(root.control, 0, 0).x
                return Qt.rect(left, (root.control.height - height) / 2, root.opensBeside.width + 6, height)
            }
            readonly property point corner: root.opensBeside
                ? PopupPlacement.beside(room, besideRect, Qt.size(width, height))
                : PopupPlacement.below(room, Qt.rect(0, 0, root.control.width, root.control.height), Qt.size(width, height))

            parent: root.control
            x: corner.x
            y: corner.y
            width: Math.min(implicitWidth, room.width - 2 * PopupPlacement.margin)
            padding: 6
            horizontalPadding: 8
            background: PopupBackdrop { radius: 6 }
            contentItem: Text {
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.font(11, Font.Medium)
                color: Theme.withOpacity("white", 0.9)
            }
        }
    }
}
