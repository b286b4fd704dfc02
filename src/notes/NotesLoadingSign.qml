import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The calm sign that the notes are on their way: a small spinner beside one line.
Row {
    spacing: 8

    BusyIndicator {
        anchors.verticalCenter: parent.verticalCenter
        palette.dark: OnboardingStyle.lilac
        running: parent.visible
        implicitWidth: 16
        implicitHeight: 16
        padding: 0
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: L10n.t("Abrindo suas notas…")
        font: Theme.font(12, Font.Normal)
        color: Theme.withOpacity("white", 0.6)
    }
}
