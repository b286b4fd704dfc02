pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One menu of a window's menu bar, opened under its title: its entries, each enabled as it stands
// when the menu opens. It keeps inside the window.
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
        entries = owner.enabledEntries(StandaloneMenus.menus[menuIndex].entries)
        x = title.mapToItem(parent, 0, 0).x
        open()
    }

    y: parent ? parent.height : 0
    padding: 5
    margins: 4
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    background: PopupBackdrop {}

    contentItem: Column {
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
