import QtQuick
import RodudoVirer

// A provider's icon in the usage window: its installed application's icon or a placeholder tile,
// with the compact badge over it, or a dark shade with a dash when there is no reading.
Item {
    id: root

    // The provider's raw value.
    property string provider: "claude"
    // A QIcon, or nothing when the application is not installed.
    property var icon
    property bool hasPercent: false
    property real percent: 0
    property bool moving: false
    property string countdown: ""
    property bool stale: false

    readonly property real side: width
    readonly property real corner: 0.225 * side

    Accessible.role: Accessible.Graphic
    Accessible.name: UsageBadges.displayName(provider)
    Accessible.description: UsageBadges.iconValue(hasPercent ? percent : undefined)

    UsageProviderTile {
        anchors.fill: parent
        provider: root.provider
        icon: root.icon
        Accessible.ignored: true
    }

    CompactUsageBadge {
        visible: root.hasPercent
        anchors.fill: parent
        percent: root.percent
        countdown: root.countdown
        tint: UsageBadges.tint(root.provider)
        stale: root.stale
        moving: root.moving
        Accessible.ignored: true
    }

    Rectangle {
        visible: !root.hasPercent
        anchors.fill: parent
        radius: root.corner
        gradient: Gradient {
            GradientStop { position: 0.5; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.55) }
        }
        Accessible.ignored: true
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 0.07 * root.side
            text: "—"
            font: Theme.font(0.27 * root.side, Font.DemiBold)
            color: "white"
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: root.corner
        color: "transparent"
        border.width: 0.8
        border.color: Theme.withOpacity("white", 0.22)
        Accessible.ignored: true
    }
}
