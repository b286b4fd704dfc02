import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The modal account-password prompt shown before a locked note opens. Closing it cancels.
Window {
    id: root

    required property OwnerPasswordPrompt prompt

    // Centred over the window that asked, else on the screen.
    x: transientParent ? transientParent.x + (transientParent.width - width) / 2
                       : Screen.virtualX + (Screen.width - width) / 2
    y: transientParent ? transientParent.y + (transientParent.height - height) / 2
                       : Screen.virtualY + (Screen.height - height) / 2
    width: 340
    height: content.implicitHeight + 2 * 22
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    visible: true
    modality: Qt.ApplicationModal
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    title: prompt.reason
    color: "#161616"

    onClosing: prompt.cancel()

    // A rejected password leaves the field empty and ready for the next try.
    Connections {
        target: root.prompt
        function onRefusalChanged() {
            if (root.prompt.refusal === "")
                return
            password.clear()
            password.forceActiveFocus()
        }
    }

    Column {
        id: content
        x: 22
        y: 22
        width: root.width - 2 * 22
        spacing: 10

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "lock.fill"
            pointSize: 22
            color: Theme.accent
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.prompt.reason
            font: Theme.font(14, Font.DemiBold)
            color: "white"
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            text: root.prompt.account
            font: Theme.font(12, Font.Normal)
            color: Theme.withOpacity("white", 0.6)
        }

        TextField {
            id: password
            objectName: "password"
            width: parent.width
            echoMode: TextInput.Password
            focus: true
            color: "white"
            font: Theme.font(13, Font.Normal)
            background: Rectangle {
                radius: 8
                color: Theme.withOpacity("white", 0.08)
                border.width: 1
                border.color: password.activeFocus ? Theme.accent : Theme.hairline
            }
            enabled: !root.prompt.checking
            onAccepted: root.prompt.confirm(text)
            Keys.onEscapePressed: root.prompt.cancel()
        }

        Row {
            objectName: "checking"
            // The check takes seconds when the password is wrong.
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.prompt.checking
            spacing: 8

            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 16
                implicitHeight: 16
                padding: 0
                palette.dark: Theme.accent
                running: root.prompt.checking
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.prompt.checkingText
                font: Theme.font(12, Font.Medium)
                color: Theme.withOpacity("white", 0.7)
            }
        }

        Text {
            objectName: "refusal"
            width: parent.width
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.prompt.refusal
            font: Theme.font(12, Font.Medium)
            color: Theme.magenta
        }

        Row {
            anchors.right: parent.right
            spacing: 8

            OnboardingButton {
                anchors.verticalCenter: parent.verticalCenter
                text: root.prompt.cancelText
                onClicked: root.prompt.cancel()
            }
            OnboardingButton {
                objectName: "confirm"
                anchors.verticalCenter: parent.verticalCenter
                text: root.prompt.confirmText
                prominent: true
                // The call alone is not watched: reading `checking` makes the button follow the
                // check as it starts and ends.
                enabled: !root.prompt.checking && root.prompt.canConfirm(password.text)
                onClicked: root.prompt.confirm(password.text)
            }
        }
    }
}
