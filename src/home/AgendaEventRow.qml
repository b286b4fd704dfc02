import QtQuick
import RodudoVirer

// One event of the calendar tile: an accent bar, the title over its time, and a join button when
// the event has an online meeting.
Item {
    id: root

    required property var modelData
    required property AgendaColumnModel column
    property bool motionEnabled: false

    implicitHeight: 26

    Rectangle {
        id: bar
        anchors.verticalCenter: parent.verticalCenter
        width: 2
        height: 20
        radius: 1
        color: Theme.accent
    }

    Column {
        anchors.left: bar.right
        anchors.leftMargin: 7
        anchors.right: join.visible ? join.left : parent.right
        anchors.rightMargin: join.visible ? 7 : 0
        anchors.verticalCenter: parent.verticalCenter

        HomeHelpText {
            width: Math.min(implicitWidth, parent.width)
            text: root.modelData.title
            textFont: Theme.font(10.5, Font.Medium)
            textColor: Theme.withOpacity("white", 0.9)
        }
        Text {
            width: parent.width
            text: root.modelData.subtitle
            font: Theme.font(9.5, Font.Normal)
            color: OnboardingStyle.secondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    HomeButton {
        id: join
        objectName: "join"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.modelData.meetingUrl !== ""
        width: 26
        height: 26
        tint: OnboardingStyle.mint
        filled: true
        motionEnabled: root.motionEnabled
        Accessible.name: root.modelData.joinLabel
        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                name: "video.fill"
                pointSize: 9
                color: OnboardingStyle.mint
            }
        }
        onClicked: root.column.join(root.modelData.meetingUrl)

        IslandToolTip {
            text: root.modelData.joinToolTip
        }
    }
}
