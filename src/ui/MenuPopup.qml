import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The base of every menu: how it goes away, and its keys. A menu never takes the focus, which
// stays with the field its edit entries act on; while it is open its keys (Up, Down, Right, Left,
// Return, Escape) and a press outside it are its own, and reach nothing behind it. Escape and a
// press outside close it, and so does its window going to the back, so that no menu waits open
// while the user works in another window and is found later beside something else.
Popup {
    id: root

    // What the menu shows, the faces a press may land on: its own, and its submenu's.
    property var faces: [root.background]
    // An item outside the menu that presses still reach while it is open.
    property Item pressable: null

    // Up, Down, Right, Left or Return while the menu is open (a MenuInputFilter.Key).
    signal menuKey(int key)

    readonly property MenuInputFilter input: MenuInputFilter {
        window: root.parent ? root.parent.Window.window : null
        active: root.visible
        faces: root.faces
        pressable: root.pressable
        onPressedOutside: root.close()
        onKeyPressed: key => {
            if (key !== MenuInputFilter.Close)
                root.menuKey(key)
            else if (root.closePolicy & Popup.CloseOnEscape)
                root.close()
        }
    }

    // Whether the window it opens in, that of the item it belongs to, is in front.
    readonly property bool windowActive: parent ? parent.Window.active : false
    onWindowActiveChanged: {
        if (!windowActive)
            close()
    }

    focus: false
}
