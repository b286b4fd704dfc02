import QtQuick
import RodudoVirer

// The next meeting in the collapsed island: its symbol left of the notch and, right of it, the
// countdown, or a join button while the pointer is over a meeting that has a link.
Item {
    id: root

    required property string countdown
    // The event has a meeting link, joined by a button of these words and this accessible name.
    property bool canJoin: false
    property string joinLabel: ""
    property string joinAccessibleName: ""
    required property real notchGap
    property bool hovering: false

    signal join()

    readonly property real sideWidth: Math.max(0, (width - notchGap) / 2)
    readonly property bool showsJoinButton: CollapsedPills.showsJoinButton(hovering, canJoin)

    SymbolIcon {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        name: CollapsedPills.agendaSymbol(root.canJoin)
        color: Theme.accent
        pointSize: 13
    }

    Text {
        visible: !root.showsJoinButton
        x: root.sideWidth + root.notchGap
        width: Math.max(0, root.sideWidth - 16)
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: root.countdown
        textFormat: Text.PlainText
        color: "white"
        font: Theme.font(12.5, Font.DemiBold)
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    Rectangle {
        id: joinButton
        objectName: "join"
        visible: root.showsJoinButton
        anchors.right: parent.right
        anchors.rightMargin: 13
        anchors.verticalCenter: parent.verticalCenter
        width: joinText.implicitWidth + 20
        height: joinText.implicitHeight + 8
        radius: height / 2
        color: Theme.accent
        Accessible.role: Accessible.Button
        Accessible.name: root.joinAccessibleName
        Accessible.onPressAction: root.join()

        Text {
            id: joinText
            anchors.centerIn: parent
            text: root.joinLabel
            textFormat: Text.PlainText
            color: "black"
            font: Theme.font(11.5, Font.Bold)
        }

        // Takes the click alone: the island under it would open on the same click otherwise.
        MouseArea {
            anchors.fill: parent
            onClicked: root.join()
        }
    }
}
