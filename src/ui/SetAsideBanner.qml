import QtQuick
import RodudoVirer

// A section's word that a file of its own could not be read whole, with the place of the copy,
// laid over the foot of the section. Hidden while there is nothing to tell; a click puts it away.
Rectangle {
    id: root

    required property SetAsideNotice notice

    visible: notice.text.length > 0
    implicitHeight: label.implicitHeight + 16
    radius: 10
    color: Theme.popupFill
    border.width: 1
    border.color: Theme.withOpacity(Theme.accent, 0.7)

    Text {
        id: label
        objectName: "setAsideText"
        anchors.fill: parent
        anchors.margins: 8
        text: root.notice.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.font(11, Font.Medium)
        color: Theme.withOpacity("white", 0.9)
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.notice.dismiss()
    }
}
