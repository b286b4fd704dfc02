import QtQuick
import RodudoVirer

// The folder choice of a stack's export. The chooser opens in a window of its own (the island's
// panel takes input only inside the island); the export goes into the folder shown when the user
// accepts it.
FilePicker {
    id: root

    required property PeldaExport owner

    acceptLabel: L10n.t("Exportar aqui")
    folder: owner.startFolder
    onPicked: location => root.owner.accept(location)
    onCancelled: root.owner.cancel()

    readonly property bool choosing: owner.choosing
    onChoosingChanged: {
        if (choosing)
            open(FileChooserModel.Folder, owner.dialogTitle)
    }
    Component.onCompleted: {
        if (choosing)
            open(FileChooserModel.Folder, owner.dialogTitle)
    }
}
