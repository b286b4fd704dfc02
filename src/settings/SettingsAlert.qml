import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// A modal dark alert of the settings window: a title, an optional text and one or two buttons.
// A critical alert wears the warning symbol in rose. Escape counts as the cancel button.
Dialog {
    id: alert

    property bool shown: false
    property string heading: ""
    property string detail: ""
    property bool critical: false
    property string confirmLabel: ""
    // Empty: the alert has only its confirm button.
    property string cancelLabel: ""
    signal answered(bool confirmed)

    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape
    padding: 20
    onShownChanged: shown ? open() : close()
    onClosed: {
        if (shown)
            alert.answered(false)
    }

    background: Rectangle {
        radius: 14
        color: "#262629"
        border.width: 1
        border.color: Theme.withOpacity("white", 0.12)
    }

    contentItem: Column {
        spacing: 12

        SymbolIcon {
            name: alert.critical ? "exclamationmark.triangle" : "lock.shield.fill"
            color: alert.critical ? SettingsStyle.rose : SettingsStyle.lilac
            pointSize: 26
        }
        Text {
            width: 320
            text: alert.heading
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(13, Font.Bold)
            color: "white"
        }
        Text {
            width: 320
            visible: alert.detail !== ""
            text: alert.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(11.5, Font.Normal)
            color: SettingsStyle.secondary
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            OnboardingButton {
                visible: alert.cancelLabel !== ""
                text: alert.cancelLabel
                onClicked: alert.answered(false)
            }
            OnboardingButton {
                objectName: "confirmButton"
                prominent: true
                focus: true
                text: alert.confirmLabel
                onClicked: alert.answered(true)
            }
        }
    }
}
