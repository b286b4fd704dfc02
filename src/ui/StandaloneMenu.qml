pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One menu of a window's menu bar, opened under its title: its entries, each enabled as it stands
// when the menu opens, in the interface language even when that changes while it is open. It
// keeps inside the window.
MenuPopup {
    id: root

    required property StandaloneWindowOwner owner
    // The menu shown: its index in the menu bar.
    property int index: -1
    property var entries: []

    // Opens menu `menuIndex` of StandaloneMenus under `title`, an item of the menu bar this menu
    // belongs to.
    function openUnder(menuIndex: int, title: Item) {
        index = menuIndex
        readEntries()
        x = title.mapToItem(parent, 0, 0).x
        open()
    }

    function readEntries() {
        entries = owner.enabledEntries(StandaloneMenus.menus[index].entries)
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
    background: PopupBackdrop {}

    // No line is chosen by the press that opened the menu, nor by one within a double click of it.
    contentItem: MenuLinesGuard {
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height

        Column {
            Repeater {
                model: root.entries
                delegate: StandaloneMenuLine {
                    required property var modelData
                    entry: modelData
                    onClicked: {
                        root.close()
                        root.owner.perform(entry.action)
                    }
                }
            }
        }
    }
}
