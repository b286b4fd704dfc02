import QtQuick
import QtQuick.Controls.Basic

// The base of every menu: how it goes away. A menu never takes the focus, which stays with the
// field its edit entries act on, so Escape reaches it as the window's shortcut; a press outside
// it closes it, and so does its window going to the back, so that no menu waits open while the
// user works in another window and is found later beside something else.
Popup {
    id: root

    readonly property Shortcut escapeKey: Shortcut {
        sequence: "Escape"
        enabled: root.opened && (root.closePolicy & Popup.CloseOnEscape)
        onActivated: root.close()
    }

    // Whether the window it opens in, that of the item it belongs to, is in front.
    readonly property bool windowActive: parent ? parent.Window.active : false
    onWindowActiveChanged: {
        if (!windowActive)
            close()
    }

    focus: false
}
