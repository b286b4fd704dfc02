import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The two prompts of the snippet flows, each a title, one name field and Salvar / Cancelar. They
// are shown while the section holds their state; closing either clears it.
Item {
    id: root

    required property ClipboardSectionModel section

    component Prompt: Dialog {
        id: prompt

        // Follows the section's state; the dialog's own closing would break a binding on visible.
        property bool shown: false
        property string fieldText
        property string placeholder
        signal fieldEdited(string text)

        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 40 : 280, 280)
        modal: true
        focus: true
        onShownChanged: shown ? open() : close()
        // Dismissed some other way (a click outside): the state goes as with Cancelar.
        onClosed: {
            if (shown)
                reject()
        }
        Component.onCompleted: {
            if (shown)
                open()
        }

        TextField {
            width: parent.width
            focus: true
            text: prompt.fieldText
            placeholderText: prompt.placeholder
            onTextEdited: prompt.fieldEdited(text)
            onAccepted: prompt.accept()
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            padding: 10
            spacing: 8
            Button {
                text: L10n.t("Salvar")
                onClicked: prompt.accept()
            }
            Button {
                text: L10n.t("Cancelar")
                onClicked: prompt.reject()
            }
        }
    }

    Prompt {
        title: L10n.t("Novo snippet")
        placeholder: L10n.t("Nome")
        shown: root.section.savingSnippet
        fieldText: root.section.newSnippetName
        onFieldEdited: text => root.section.newSnippetName = text
        onAccepted: root.section.saveSnippet()
        onRejected: root.section.cancelSnippet()
    }

    Prompt {
        title: L10n.t("Renomear snippet")
        placeholder: L10n.t("Novo nome")
        shown: root.section.renamingSnippet
        fieldText: root.section.renameText
        onFieldEdited: text => root.section.renameText = text
        onAccepted: root.section.commitRename()
        onRejected: root.section.cancelRename()
    }
}
