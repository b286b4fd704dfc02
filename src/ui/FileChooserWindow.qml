pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The program's own file chooser, shown where the desktop brings none. Every colour comes from one
// dark palette set here, so nothing of the desktop's light look mixes in. The keyboard does it all:
// the name field (focused first when choosing a file) takes Enter, the list (focused first when
// choosing a folder) takes Enter and Backspace, Tab goes round, Escape cancels.
Window {
    id: root

    required property FileChooserModel chooser

    objectName: "fileChooserWindow"
    width: 640
    height: 460
    minimumWidth: 480
    minimumHeight: 320
    visible: chooser.opened
    title: chooser.title
    modality: transientParent ? Qt.WindowModal : Qt.NonModal
    color: "#161618"
    palette.window: "#161618"
    palette.windowText: "white"
    palette.base: "#1C1C1E"
    palette.alternateBase: "#232326"
    palette.text: "white"
    palette.button: "#2C2C2E"
    palette.buttonText: "white"
    palette.brightText: "white"
    palette.light: "#3A3A3C"
    palette.midlight: "#2C2C2E"
    palette.mid: "#48484A"
    palette.dark: "#0E0E10"
    palette.shadow: "black"
    palette.highlight: Theme.accent
    palette.highlightedText: "white"
    palette.placeholderText: Theme.withOpacity("white", 0.4)
    palette.toolTipBase: "#2C2C2E"
    palette.toolTipText: "white"

    // The window that asked, where the chooser opens centred when no window manager places it;
    // empty: the middle of the screen. Never the screen's corner.
    property rect placeOver

    function placeCentred() {
        const area = placeOver.width > 0 ? placeOver : Qt.rect(Screen.virtualX, Screen.virtualY, Screen.width, Screen.height)
        root.x = area.x + Math.round((area.width - root.width) / 2)
        root.y = area.y + Math.round((area.height - root.height) / 2)
    }

    onVisibleChanged: {
        // Where no window manager hands the keyboard on, it would go nowhere once the chooser is
        // gone: the window that asked takes it back, with the field it had focused (or the prompt
        // the answer opens there).
        if (!visible) {
            if (transientParent)
                transientParent.requestActivate()
            return
        }
        placeCentred()
        newFolderRow.visible = false
        requestActivate()
        focusAnswer()
        if (chooser.mode !== FileChooserModel.Folder)
            nameField.select(0, chooser.nameStemLength)
    }
    // The part that gives the answer: the name field, or the list when choosing a folder.
    function focusAnswer() {
        if (chooser.mode === FileChooserModel.Folder)
            list.forceActiveFocus()
        else
            nameField.forceActiveFocus()
    }
    // Closed by the window manager: the same as Cancelar.
    onClosing: root.chooser.cancel()

    Shortcut {
        sequence: "Escape"
        onActivated: {
            if (root.chooser.replaceQuestion !== "")
                root.chooser.answerReplace(false)
            else if (newFolderRow.visible)
                newFolderRow.close()
            else
                root.chooser.cancel()
        }
    }

    Column {
        id: header
        x: 16
        y: 14
        width: root.width - 32
        spacing: 10

        Text {
            width: parent.width
            text: root.chooser.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.font(13, Font.DemiBold)
            color: "white"
        }
        Row {
            width: parent.width
            spacing: 8
            Button {
                id: upButton
                objectName: "chooserUp"
                width: 32
                height: 28
                enabled: root.chooser.folder !== "/"
                Accessible.name: L10n.t("Voltar")
                contentItem: SymbolIcon {
                    name: "arrow.up"
                    color: "white"
                    pointSize: 11
                }
                onClicked: root.chooser.goUp()
            }
            Text {
                objectName: "chooserFolder"
                width: parent.width - upButton.width - 8
                height: 28
                verticalAlignment: Text.AlignVCenter
                text: root.chooser.folder
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font: Theme.font(12, Font.Normal)
                color: Theme.withOpacity("white", 0.7)
            }
        }
    }

    Rectangle {
        id: listFrame
        x: 16
        anchors.top: header.bottom
        anchors.topMargin: 10
        anchors.bottom: footer.top
        anchors.bottomMargin: 10
        width: root.width - 32
        radius: 6
        color: root.palette.base
        border.color: list.activeFocus ? root.palette.highlight : root.palette.mid

        ListView {
            id: list
            objectName: "chooserList"
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: root.chooser.rows
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            // A new folder opens with no row picked: the list view makes its first row current
            // as it fills, which must neither show as picked nor put that row's name in the field.
            onModelChanged: currentIndex = -1
            Keys.onReturnPressed: root.chooser.activate(currentIndex)
            Keys.onEnterPressed: root.chooser.activate(currentIndex)
            Keys.onUpPressed: pick(Math.max(currentIndex - 1, 0))
            Keys.onDownPressed: pick(Math.min(currentIndex + 1, count - 1))
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Backspace) {
                    root.chooser.goUp()
                    event.accepted = true
                }
            }

            // Only the user picks a row: a click or the arrow keys.
            function pick(row: int) {
                if (row < 0 || row >= count)
                    return
                currentIndex = row
                root.chooser.choose(row)
            }

            delegate: Rectangle {
                id: entryRow
                required property int index
                required property var modelData

                width: ListView.view.width
                height: 28
                color: ListView.isCurrentItem ? Theme.withOpacity(root.palette.highlight, list.activeFocus ? 0.55 : 0.3)
                                              : "transparent"
                SymbolIcon {
                    id: kind
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    name: entryRow.modelData.folder ? "folder" : "doc.text"
                    color: entryRow.modelData.folder ? Theme.accent : Theme.withOpacity("white", 0.6)
                    pointSize: 11
                }
                Text {
                    anchors.left: kind.right
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: entryRow.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font: Theme.font(12, Font.Normal)
                    color: "white"
                }
                TapHandler {
                    onTapped: {
                        list.pick(entryRow.index)
                        list.forceActiveFocus()
                    }
                    onDoubleTapped: root.chooser.activate(entryRow.index)
                }
            }
        }
    }

    Column {
        id: footer
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        width: root.width - 32
        spacing: 10

        Row {
            width: parent.width
            spacing: 10
            visible: root.chooser.mode !== FileChooserModel.Folder
            Text {
                id: nameLabel
                height: nameField.height
                verticalAlignment: Text.AlignVCenter
                text: L10n.t("Nome")
                textFormat: Text.PlainText
                font: Theme.font(12, Font.Normal)
                color: "white"
            }
            TextField {
                id: nameField
                objectName: "chooserName"
                width: parent.width - nameLabel.width - 10
                text: root.chooser.fileName
                onTextEdited: root.chooser.fileName = text
                onAccepted: root.chooser.accept()
            }
        }

        // Shown by "Nova pasta"; hidden again once the folder is made or on Escape (which then
        // leaves the chooser open).
        Row {
            id: newFolderRow
            width: parent.width
            spacing: 8
            visible: false
            TextField {
                id: newFolderName
                objectName: "chooserNewFolderName"
                width: parent.width - createButton.width - 8
                onAccepted: createButton.clicked()
            }
            Button {
                id: createButton
                text: L10n.t("Criar pasta")
                onClicked: {
                    if (root.chooser.makeFolder(newFolderName.text))
                        newFolderRow.close()
                }
            }

            function close() {
                visible = false
                root.chooser.putAwayNewFolder()
                root.focusAnswer()
            }
        }

        Text {
            objectName: "chooserFailure"
            width: parent.width
            visible: text !== ""
            text: root.chooser.failure
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(12, Font.Normal)
            color: Theme.magenta
        }

        Item {
            width: parent.width
            height: acceptButton.height
            Button {
                objectName: "chooserNewFolder"
                visible: root.chooser.mode !== FileChooserModel.OpenFile
                text: L10n.t("Nova pasta")
                onClicked: {
                    newFolderName.text = root.chooser.startNewFolder()
                    newFolderRow.visible = true
                    newFolderName.forceActiveFocus()
                    newFolderName.selectAll()
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                Button {
                    objectName: "chooserCancel"
                    text: L10n.t("Cancelar")
                    onClicked: root.chooser.cancel()
                }
                Button {
                    id: acceptButton
                    objectName: "chooserAccept"
                    text: root.chooser.acceptLabel
                    enabled: root.chooser.canAccept
                    // The style draws it the same either way.
                    opacity: enabled ? 1 : 0.4
                    highlighted: true
                    onClicked: root.chooser.accept()
                }
            }
        }
    }

    // Saving over an existing file asks first; Cancelar is the default, as the question is about
    // losing that file.
    Rectangle {
        anchors.fill: parent
        visible: root.chooser.replaceQuestion !== ""
        color: Theme.withOpacity("black", 0.6)
        onVisibleChanged: {
            if (visible)
                keepButton.forceActiveFocus()
            else if (root.chooser.opened)
                nameField.forceActiveFocus()
        }
        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 60, 420)
            height: question.implicitHeight + buttons.height + 48
            radius: 10
            color: "#232326"
            border.color: root.palette.mid
            Text {
                id: question
                objectName: "chooserReplaceQuestion"
                x: 18
                y: 16
                width: parent.width - 36
                text: root.chooser.replaceQuestion
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.font(13, Font.DemiBold)
                color: "white"
            }
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 18
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 14
                spacing: 8
                Button {
                    id: keepButton
                    objectName: "chooserKeep"
                    text: L10n.t("Cancelar")
                    highlighted: activeFocus
                    onClicked: root.chooser.answerReplace(false)
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                }
                Button {
                    objectName: "chooserReplace"
                    text: L10n.t("Substituir")
                    highlighted: activeFocus
                    onClicked: root.chooser.answerReplace(true)
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                }
            }
        }
    }
}
