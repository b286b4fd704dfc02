import QtQuick
import RodudoVirer

// The base of every standalone window: dark whatever the desktop's theme, and carrying the
// application's shortcuts, since the program has no menu bar. The edit shortcuts are the text
// fields' own.
Window {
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
