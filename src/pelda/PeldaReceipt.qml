import QtQuick
import RodudoVirer

// The notice above the Pelda list after a drop that failed to keep some files, or after a stack's
// export. It stays until dismissed or until the next drag comes.
Item {
    id: root

    required property string text
    // False for a notice that only tells where things went.
    property bool warns: true
    // The section's motion switch, for the close button's hover.
    property bool motionEnabled: false

    signal dismissed()

    readonly property color rose: Qt.rgba(1.0, 0.64, 0.75, 1)
    readonly property color tint: warns ? rose : OnboardingStyle.mint

    implicitHeight: card.height + 5

    HomeSurface {
        id: card
        x: 8
        y: 5
        width: parent.width - 16
        height: Math.max(message.implicitHeight, 26) + 12
        tint: root.tint

        SymbolIcon {
            id: warning
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            name: root.warns ? "exclamationmark.triangle" : "checkmark"
            pointSize: 11
            color: root.tint
        }
        Text {
            id: message
            anchors.left: warning.right
            anchors.leftMargin: 9
            anchors.right: close.left
            anchors.rightMargin: 9
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(11, Font.Medium)
            color: "white"
        }
        HomeButton {
            id: close
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            tint: OnboardingStyle.lilac
            motionEnabled: root.motionEnabled
            Accessible.name: L10n.t("Dispensar aviso")
            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "xmark"
                    pointSize: 10
                    color: OnboardingStyle.secondary
                }
            }
            onClicked: root.dismissed()
        }
    }
}
