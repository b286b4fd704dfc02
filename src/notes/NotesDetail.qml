pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The notes window's right-hand column: the selected note under its toolbar, written in a plain
// editor or read as a preview with its links, or the locked view; with no note, an invitation to
// write one. The fields hold the store's text and write every keystroke back to it.
Item {
    id: root

    required property NotesWindowModel model
    readonly property string mode: model.detailMode

    NoteEmptyDetail {
        objectName: "emptyDetail"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 72)
        model: root.model
        opacity: root.mode === "empty" ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: Theme.transitions && root.model.selectionAnimation > 0
            NumberAnimation { duration: root.model.selectionAnimation; easing.type: Easing.InOutQuad }
        }
    }

    // Another note taking the place of the one shown comes in the way a first one does: a fade
    // with a slight grow from the top-leading corner.
    readonly property string shownNote: mode === "empty" ? "" : model.selected
    property string lastShownNote: ""
    onShownNoteChanged: {
        if (shownNote === lastShownNote)
            return
        if (lastShownNote !== "" && shownNote !== "" && Theme.transitions && model.selectionAnimation > 0)
            noteEntrance.restart()
        lastShownNote = shownNote
    }
    ParallelAnimation {
        id: noteEntrance
        NumberAnimation {
            target: note; property: "opacity"; from: 0; to: 1
            duration: root.model.selectionAnimation; easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: note; property: "scale"; from: 0.99; to: 1
            duration: root.model.selectionAnimation; easing.type: Easing.InOutQuad
        }
    }

    Item {
        id: editor
        objectName: "editor"
        anchors.fill: parent
        transformOrigin: Item.TopLeft
        opacity: root.mode === "empty" ? 0 : 1
        scale: root.mode === "empty" ? 0.99 : 1
        visible: opacity > 0
        Behavior on opacity {
            enabled: Theme.transitions && root.model.selectionAnimation > 0
            NumberAnimation { duration: root.model.selectionAnimation; easing.type: Easing.InOutQuad }
        }
        Behavior on scale {
            enabled: Theme.transitions && root.model.selectionAnimation > 0
            NumberAnimation { duration: root.model.selectionAnimation; easing.type: Easing.InOutQuad }
        }

        Item {
            id: note
            anchors.fill: parent
            transformOrigin: Item.TopLeft

            NoteDetailToolbar {
                id: toolbar
                width: parent.width
                model: root.model
            }
            Rectangle {
                id: hairline
                anchors.top: toolbar.bottom
                width: parent.width
                height: 1
                color: root.model.hairline
            }

            NoteLockedView {
                objectName: "lockedView"
                anchors.centerIn: content
                width: Math.min(implicitWidth, content.width - 40)
                visible: root.mode === "locked"
                model: root.model
            }

            Item {
                id: content
                anchors.top: hairline.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                visible: root.mode === "write" || root.mode === "preview"

                TextField {
                    id: title
                    objectName: "title"
                    x: 34
                    width: parent.width - 68
                    topPadding: 26
                    bottomPadding: 14
                    leftPadding: 0
                    rightPadding: 0
                    background: null
                    placeholderText: L10n.t("Título")
                    placeholderTextColor: Theme.withOpacity("white", 0.3)
                    // Out of the editing, the text over the field draws the title, cut short.
                    color: activeFocus ? "white" : "transparent"
                    font: Theme.font(30, Font.Bold)
                    // Setting a text puts the caret after it, and a field that widens keeps its
                    // scroll, either of which shows a long title's end; a title is read from its
                    // start.
                    function showFromStart() {
                        cursorPosition = 0
                        ensureVisible(0)
                    }
                    onWidthChanged: {
                        if (!activeFocus)
                            showFromStart()
                    }
                    Component.onCompleted: {
                        text = root.model.titleText
                        showFromStart()
                    }
                    onTextEdited: root.model.titleText = text
                    onActiveFocusChanged: {
                        root.model.titleFocused = activeFocus
                        if (!activeFocus)
                            showFromStart()
                    }
                    // Return goes on to the body, written from its start.
                    onAccepted: {
                        root.model.previewMode = false
                        body.cursorPosition = 0
                        body.forceActiveFocus()
                    }
                    Connections {
                        target: root.model
                        // Left alone while it shows the store's title, so that typing keeps its caret,
                        // selection and undo.
                        function onDetailChanged() {
                            if (!root.model.titleHolds(title.text)) {
                                title.text = root.model.titleText
                                title.showFromStart()
                            }
                        }
                        function onTitleFocusedChanged() {
                            if (root.model.titleFocused && !title.activeFocus)
                                title.forceActiveFocus()
                            else if (!root.model.titleFocused && title.activeFocus)
                                root.forceActiveFocus()
                        }
                    }
                }

                // The title as read, when it is not being edited: a field cannot end a title
                // too long for it with "…". A click goes through to the field.
                Text {
                    objectName: "shownTitle"
                    x: title.x + title.leftPadding
                    anchors.baseline: title.baseline
                    width: title.width - title.leftPadding - title.rightPadding
                    visible: !title.activeFocus
                    text: title.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font: title.font
                }

                ScrollView {
                    id: writing
                    anchors.top: title.bottom
                    anchors.bottom: parent.bottom
                    x: 30
                    width: parent.width - 60
                    bottomPadding: 20
                    opacity: root.mode === "write" ? 1 : 0
                    // Shown from the start of its fade-in, so that it can take the keyboard at once.
                    visible: opacity > 0 || root.mode === "write"
                    Behavior on opacity {
                        enabled: Theme.transitions && root.model.modeAnimation > 0
                        NumberAnimation { duration: root.model.modeAnimation; easing.type: Easing.InOutQuad }
                    }
                    TextArea {
                        id: body
                        objectName: "body"
                        background: null
                        padding: 0
                        wrapMode: TextEdit.Wrap
                        color: "white"
                        selectByMouse: true
                        font: Theme.font(14, Font.Normal)
                        Component.onCompleted: text = root.model.bodyText
                        onTextChanged: {
                            if (text !== root.model.bodyText)
                                root.model.bodyText = text
                        }
                        onActiveFocusChanged: root.model.bodyFocused = activeFocus
                        Connections {
                            target: root.model
                            function onDetailChanged() {
                                if (body.text !== root.model.bodyText)
                                    body.text = root.model.bodyText
                            }
                            // Asked for by the pencil: the caret goes after the text, to go on writing.
                            function onBodyFocusedChanged() {
                                if (root.model.bodyFocused && !body.activeFocus) {
                                    body.cursorPosition = body.length
                                    body.forceActiveFocus()
                                }
                            }
                        }
                    }
                }

                Flickable {
                    id: preview
                    objectName: "preview"
                    anchors.top: title.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width
                    contentHeight: previewColumn.implicitHeight + 30
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    opacity: root.mode === "preview" ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity {
                        enabled: Theme.transitions && root.model.modeAnimation > 0
                        NumberAnimation { duration: root.model.modeAnimation; easing.type: Easing.InOutQuad }
                    }
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                    Column {
                        id: previewColumn
                        x: 34
                        width: preview.width - 68
                        spacing: 14
                        Text {
                            objectName: "emptyPreview"
                            visible: root.model.previewBlank
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: L10n.t("Nota vazia — toque no lápis pra escrever.")
                            font: Theme.font(13, Font.Normal)
                            color: Theme.withOpacity("white", 0.4)
                        }
                        NoteMarkdownView {
                            objectName: "markdown"
                            visible: !root.model.previewBlank
                            width: parent.width
                            text: root.model.previewBlank ? "" : root.model.bodyText
                            tint: root.model.tint
                            onCheckToggled: index => root.model.toggleCheck(index)
                            onNoteLinkOpened: linked => root.model.followPreviewLink(linked)
                        }
                        NoteLinksPanel {
                            width: parent.width
                            model: root.model
                        }
                    }
                }
            }
        }
    }
}

