import QtQuick
import RodudoVirer

// The two prompts of the Pelda tab: the name of a new stack for a file, and a stack's new name.
// They are shown while the section holds their state; closing either clears it.
Item {
    id: root

    required property PeldaSectionModel section

    NamePrompt {
        objectName: "newStackPrompt"
        title: L10n.t("Nova pilha")
        placeholder: L10n.t("Nome da pilha")
        acceptLabel: L10n.t("Criar")
        shown: root.section.naming
        fieldText: root.section.newStackName
        onFieldEdited: text => root.section.newStackName = text
        onAccepted: root.section.createStack()
        onRejected: root.section.cancelNaming()
    }

    NamePrompt {
        objectName: "renameStackPrompt"
        title: L10n.t("Renomear pilha")
        placeholder: L10n.t("Novo nome")
        shown: root.section.renaming
        fieldText: root.section.renameText
        onFieldEdited: text => root.section.renameText = text
        onAccepted: root.section.saveRename()
        onRejected: root.section.cancelRename()
    }
}
