import QtQuick
import QtQuick.Dialogs
import RodudoVirer

// The folder choice of a stack's export, in a window of its own: the dialog draws inside its
// parent window, and the island's panel takes input only inside the island.
Window {
    id: root

    required property PeldaExport owner

    width: 720
    height: 520
    visible: owner.choosing
    title: owner.dialogTitle
    color: "#161618"
    onClosing: root.owner.cancel()
    onVisibleChanged: {
        if (visible)
            dialog.open()
    }
    Component.onCompleted: {
        if (visible)
            dialog.open()
    }

    FolderDialog {
        id: dialog
        parentWindow: root
        title: root.owner.dialogTitle
        acceptLabel: L10n.t("Exportar aqui")
        // Qt's own dialog would say "Cancel" in any language.
        rejectLabel: L10n.t("Cancelar")
        onAccepted: root.owner.accept(selectedFolder)
        onRejected: root.owner.cancel()
    }
}
