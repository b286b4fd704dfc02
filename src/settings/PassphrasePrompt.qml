import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The modal prompt for a backup's passphrase, with an optional confirmation field. It only
// reports what was pressed and typed; the fields are emptied whenever it closes, so no
// passphrase stays behind in the window.
Dialog {
    id: prompt

    property bool shown: false
    property string heading: ""
    property string informative: ""
    property bool confirm: false
    signal answered(bool continued, string first, string second)

    function finish(continued) {
        const first = firstField.text
        const second = secondField.text
        firstField.clear()
        secondField.clear()
        prompt.answered(continued, first, second)
    }

    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape
    padding: 20
    onShownChanged: shown ? open() : close()
    onOpened: firstField.forceActiveFocus()
    // Escape counts as Cancelar.
    onClosed: {
        if (shown)
            finish(false)
    }
    Component.onCompleted: {
        if (shown)
            open()
    }

    background: Rectangle {
        radius: 14
        color: "#262629"
        border.width: 1
        border.color: Theme.withOpacity("white", 0.12)
    }

    Column {
        spacing: 12

        SymbolIcon {
            name: "lock.shield.fill"
            color: SettingsStyle.lilac
            pointSize: 26
        }
        Text {
            width: 320
            text: prompt.heading
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(13, Font.Bold)
            color: "white"
        }
        Text {
            width: 320
            visible: prompt.informative !== ""
            text: prompt.informative
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(11.5, Font.Normal)
            color: SettingsStyle.secondary
        }
        TextField {
            id: firstField
            objectName: "passphraseField"
            width: 320
            echoMode: TextInput.Password
            placeholderText: L10n.t("Senha")
            Accessible.name: L10n.t("Senha")
            onAccepted: prompt.finish(true)
        }
        TextField {
            id: secondField
            objectName: "confirmField"
            width: 320
            visible: prompt.confirm
            echoMode: TextInput.Password
            placeholderText: L10n.t("Confirmar senha")
            Accessible.name: L10n.t("Confirmar senha")
            onAccepted: prompt.finish(true)
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            OnboardingButton {
                text: L10n.t("Cancelar")
                onClicked: prompt.finish(false)
            }
            OnboardingButton {
                objectName: "continueButton"
                prominent: true
                text: L10n.t("Continuar")
                onClicked: prompt.finish(true)
            }
        }
    }
}
