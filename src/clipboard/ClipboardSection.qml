import QtQuick
import RodudoVirer

// The island's clipboard tab: header, mode pills, and the content of the chosen mode (history,
// snippets or the paste queue). Everything it shows comes from its own section model, made
// afresh each time the tab is built.
Item {
    id: root

    required property ClipboardStore store
    required property SnippetStore snippets
    required property PasteStack pasteStack
    // A function without arguments that opens the clipboard window; none hides the open button.
    property var openWindow: null

    readonly property ClipboardSectionModel section: ClipboardSectionModel {
        store: root.store
        snippets: root.snippets
        pasteStack: root.pasteStack
        openWindow: root.openWindow
    }

    anchors.fill: parent

    Column {
        id: frame
        x: 12
        y: 7
        width: parent.width - 24
        height: parent.height - 7
        spacing: 7

        ClipboardHeader {
            id: header
            width: parent.width
            section: root.section
        }

        ClipModePicker {
            id: modePicker
            section: root.section
        }

        Loader {
            id: content
            width: parent.width
            height: frame.height - header.height - modePicker.height - 2 * frame.spacing
        }
    }

    // A mode change builds the mode's content afresh; the new content comes in with a slight
    // grow and a fade, the first one is just there.
    readonly property string modeView: section.mode === "snippets" ? "SnippetsView.qml"
                                     : section.mode === "stack" ? "PasteQueueView.qml" : "ClipHistoryView.qml"
    function showMode(animated: bool) {
        content.setSource(Qt.resolvedUrl(modeView), {section: root.section})
        if (animated && Theme.transitions && !Theme.reduceMotion)
            entrance.restart()
    }
    property bool built: false
    onModeViewChanged: {
        if (built)
            showMode(true)
    }
    Component.onCompleted: {
        showMode(false)
        built = true
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation { target: content; property: "opacity"; from: 0; to: 1; duration: 180; easing.type: Easing.InOutQuad }
        NumberAnimation { target: content; property: "scale"; from: 0.985; to: 1; duration: 180; easing.type: Easing.InOutQuad }
    }

    // Loaded the first time a prompt shows, kept afterwards.
    Loader {
        readonly property bool prompting: root.section.savingSnippet || root.section.renamingSnippet
        anchors.fill: parent
        active: false
        asynchronous: true
        onPromptingChanged: active = active || prompting
        Component.onCompleted: {
            setSource(Qt.resolvedUrl("SnippetPrompts.qml"), {section: root.section})
            active = prompting
        }
    }

    SetAsideBanner {
        objectName: "setAsideBanner"
        notice: root.section.setAside
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        z: 10
    }
}
