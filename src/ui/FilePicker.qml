pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import RodudoVirer

// Asks for a file to save or open, or for a folder: the desktop's own chooser where Qt's platform
// theme brings one (GTK, the desktop portal), the program's own window everywhere else. Either way
// the answer is the chooser's final one: the file with the name as typed, or the folder shown.
Item {
    id: root

    // What is asked, set by open().
    property int mode: FileChooserModel.OpenFile
    property string title
    // Empty: the mode's own label.
    property string acceptLabel
    property url folder
    // Saving only: the name the chooser starts with.
    property string proposedName

    // Kept once made: the window hides while no question is open, and an answer given from inside
    // it must not destroy it under its own key handler.
    property FileChooserWindow ownWindow: null
    // Made again for each question, so that it opens with that question's settings.
    property QtObject desktopDialog: null

    signal picked(url location)
    signal cancelled()

    // Asks now, in `mode` (a FileChooserModel mode) under `title`.
    function open(mode, title) {
        root.mode = mode
        root.title = title
        if (fileChooser.desktopChooser) {
            if (root.desktopDialog)
                root.desktopDialog.destroy()
            root.desktopDialog = (root.mode === FileChooserModel.Folder ? desktopFolder : desktopFile).createObject(root)
        } else {
            if (!root.ownWindow)
                root.ownWindow = ownWindowComponent.createObject(root)
            const asking = root.Window.window
            root.ownWindow.placeOver = asking ? Qt.rect(asking.x, asking.y, asking.width, asking.height) : Qt.rect(0, 0, 0, 0)
            fileChooser.open(root.mode, root.title, root.folder, root.proposedName, root.acceptLabel)
        }
    }

    FileChooserModel {
        id: fileChooser
        objectName: "fileChooser"
        onAccepted: root.picked(fileChooser.mode === FileChooserModel.Folder ? fileChooser.selectedFolder : fileChooser.selectedFile)
        onRejected: root.cancelled()
    }

    Component {
        id: ownWindowComponent
        FileChooserWindow {
            chooser: fileChooser
            transientParent: root.Window.window
        }
    }

    Component {
        id: desktopFile
        FileDialog {
            id: fileDialog
            parentWindow: root.Window.window
            title: root.title
            fileMode: root.mode === FileChooserModel.SaveFile ? FileDialog.SaveFile : FileDialog.OpenFile
            acceptLabel: root.acceptLabel
            currentFolder: root.folder
            selectedFile: root.mode === FileChooserModel.SaveFile && root.proposedName !== ""
                          ? root.folder + "/" + root.proposedName : ""
            onAccepted: root.picked(fileDialog.selectedFile)
            onRejected: root.cancelled()
            Component.onCompleted: fileDialog.open()
        }
    }

    Component {
        id: desktopFolder
        FolderDialog {
            id: folderDialog
            parentWindow: root.Window.window
            title: root.title
            acceptLabel: root.acceptLabel
            currentFolder: root.folder
            onAccepted: root.picked(folderDialog.selectedFolder)
            onRejected: root.cancelled()
            Component.onCompleted: folderDialog.open()
        }
    }
}
