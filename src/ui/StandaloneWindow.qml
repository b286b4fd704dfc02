import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The base of every standalone window: dark whatever the desktop's theme, with the application's
// menu bar and its shortcuts. The edit shortcuts are the text fields' own.
ApplicationWindow {
    id: root

    required property StandaloneWindowOwner owner

    color: "black"
    palette.window: "black"
    palette.windowText: "white"
    palette.base: "#1C1C1E"
    palette.text: "white"
    palette.button: "#2C2C2E"
    palette.buttonText: "white"
    palette.highlight: Theme.accent
    palette.highlightedText: "white"
    palette.placeholderText: Theme.withOpacity("white", 0.4)

    menuBar: StandaloneMenuBar {
        owner: root.owner
        // A window drawn on its own for a picture of it, without an owner, shows its view alone.
        visible: root.owner !== null
    }

    Shortcut {
        sequence: "Ctrl+,"
        onActivated: root.owner.openSettings()
    }
    Shortcut {
        sequence: "Ctrl+H"
        onActivated: root.owner.hideAll()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: root.owner.quit()
    }
}
