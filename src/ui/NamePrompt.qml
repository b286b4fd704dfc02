import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// A small prompt for a name: a title, one field and the accept button (Salvar unless told) with
// Cancelar. It shows while `shown` is true, which the caller binds to its own state; closing it
// any way other than the accept button counts as Cancelar. It dims only what holds it, up to the
// nearest edge that cuts it: in the island, the inside of its outline, not the stage around it,
// which a compositor shows as the desktop.
Dialog {
    id: prompt

    // Follows the caller's state; the dialog's own closing would break a binding on visible.
    property bool shown: false
    property string fieldText
    property string placeholder
    property string acceptLabel: L10n.t("Salvar")
    property bool acceptEnabled: true
    signal fieldEdited(string text)

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 40 : 280, 280)
    // The island's dark look; the title, the field and the buttons take it from the palette.
    background: PopupBackdrop {}
    palette.window: Theme.popupFill
    palette.windowText: "white"
    palette.base: Theme.withOpacity("white", 0.08)
    palette.text: "white"
    palette.placeholderText: Theme.withOpacity("white", 0.4)
    palette.mid: Theme.withOpacity("white", 0.2)
    palette.button: Theme.withOpacity("white", 0.12)
    palette.buttonText: "white"
    palette.highlight: OnboardingStyle.lilac
    modal: true
    dim: false
    focus: true
    onAboutToShow: shade.parent = PopupPlacement.shadeOf(parent)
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

    readonly property Rectangle shade: Rectangle {
        objectName: "promptShade"
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        visible: prompt.visible
        opacity: prompt.opacity
        color: Theme.withOpacity("black", 0.5)
    }

    TextField {
        width: parent.width
        focus: true
        text: prompt.fieldText
        placeholderText: prompt.placeholder
        onTextEdited: prompt.fieldEdited(text)
        onAccepted: {
            if (prompt.acceptEnabled)
                prompt.accept()
        }
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        padding: 10
        spacing: 8
        Button {
            text: prompt.acceptLabel
            enabled: prompt.acceptEnabled
            onClicked: prompt.accept()
        }
        Button {
            text: L10n.t("Cancelar")
            onClicked: prompt.reject()
        }
    }
}
