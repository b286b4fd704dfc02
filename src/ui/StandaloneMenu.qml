pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One menu of a window's menu bar, opened under its title: its entries, each enabled as it stands
// when the menu opens, in the interface language even when that changes while it is open. It
// keeps inside the window. Up and Down move over its lines, Return chooses, and Right and Left ask
// the menu bar for the menu beside it.
MenuPopup {
    id: root

    required property StandaloneWindowOwner owner
    // The menu shown: its index in the menu bar.
    property int index: -1
    property var entries: []
    readonly property MenuHighlight highlight: MenuHighlight {
        entries: root.entries
    }

    // Right (1) or Left (-1) while it is open.
    signal besideAsked(int step)

    // Opens menu `menuIndex` of StandaloneMenus under `title`, an item of the menu bar this menu
    // belongs to.
    function openUnder(menuIndex: int, title: Item) {
        index = menuIndex
        readEntries()
        highlight.clear()
        x = title.mapToItem(parent, 0, 0).x
        open()
    }

    function readEntries() {
        entries = owner.enabledEntries(StandaloneMenus.menus[index].entries)
    }

    function choose(entry: var) {
        root.close()
        root.owner.perform(entry.action)
    }

    onMenuKey: key => {
        switch (key) {
        case MenuInputFilter.Up:
        case MenuInputFilter.Down:
            highlight.step(key === MenuInputFilter.Down ? 1 : -1)
            break
        case MenuInputFilter.Right:
        case MenuInputFilter.Left:
            besideAsked(key === MenuInputFilter.Right ? 1 : -1)
            break
        case MenuInputFilter.Choose:
            if (highlight.index >= 0)
                choose(entries[highlight.index])
            break
        }
    }

    Connections {
        target: StandaloneMenus
        function onMenusChanged() {
            if (root.opened)
                root.readEntries()
        }
    }

    y: parent ? parent.height : 0
    padding: 5
    margins: 4
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    // Its titles switch between the menus.
    pressable: parent as Item
    background: PopupBackdrop {}

    // No line is chosen by the press that opened the menu, nor by the rest of its run of clicks.
    contentItem: MenuLinesGuard {
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height

        Column {
            Repeater {
                model: root.entries
                delegate: StandaloneMenuLine {
                    required property var modelData
                    required property int index
                    entry: modelData
                    highlighted: root.highlight.index === index
                    onHoveredChanged: {
                        if (hovered)
                            root.highlight.select(index)
                        else
                            root.highlight.leave(index)
                    }
                    onClicked: root.choose(entry)
                }
            }
        }
    }
}
