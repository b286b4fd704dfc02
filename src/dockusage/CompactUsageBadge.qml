pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// A provider's usage as liquid in a rounded square with a dark label plate at the bottom: the
// percent and the reset countdown, or a clock for a saved reading (then the liquid is faded and
// still). It never takes the pointer.
Item {
    id: root

    property real percent: 0
    // Empty without a reset ahead.
    property string countdown: ""
    property color tint: "white"
    property bool stale: false
    property bool moving: false

    readonly property real side: Math.min(width, height)
    // Counts up or down to a new percent, the liquid rising or falling with it.
    property real shownPercent: percent
    Behavior on shownPercent {
        enabled: Theme.transitions && !Theme.reduceMotion && isFinite(root.percent)
        SpringAnimation { spring: 3.2; damping: 0.85; epsilon: 0.05 }
    }

    Accessible.role: Accessible.Indicator
    Accessible.name: UsageBadges.badgeLabel()
    Accessible.description: UsageBadges.compactValue(percent, countdown, stale)

    LiquidUsageSurface {
        anchors.fill: parent
        percent: root.shownPercent
        tint: root.tint
        moving: root.moving && !root.stale
        reduceMotion: Theme.reduceMotion
        solid: Theme.reduceTransparency
        opacity: root.stale ? 0.28 : 0.8
        Accessible.ignored: true
    }

    Rectangle {
        id: plate
        x: 0.025 * root.side
        width: root.width - 0.05 * root.side
        height: label.height + 0.07 * root.side
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 0.025 * root.side
        radius: 0.13 * root.side
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.12, 0.12, 0.12, 0.8) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.94) }
        }
        border.width: 0.5
        border.color: Theme.withOpacity("white", 0.22)
        Accessible.ignored: true

        FontMetrics {
            id: numberMetrics
            font: Theme.font(0.28 * root.side, Font.Bold)
        }
        Row {
            id: label
            readonly property real room: plate.width - 0.07 * root.side
            // Shrinks to half size at most to stay on one line.
            scale: implicitWidth > room ? Math.max(0.5, room / implicitWidth) : 1
            anchors.centerIn: parent
            Repeater {
                model: UsageBadges.labelRuns(root.shownPercent, root.countdown, root.stale, root.side)
                delegate: Item {
                    id: run
                    required property var modelData
                    width: modelData.symbol ? symbol.width : text.implicitWidth
                    height: numberMetrics.height
                    // Every run sits on the number's baseline.
                    Text {
                        id: text
                        visible: !run.modelData.symbol
                        y: numberMetrics.ascent - baselineOffset
                        text: run.modelData.symbol ? " " : run.modelData.text
                        font: Theme.font(run.modelData.size, run.modelData.weight)
                        color: run.modelData.color
                        opacity: run.modelData.opacity
                        textFormat: Text.PlainText
                    }
                    SymbolIcon {
                        id: symbol
                        visible: run.modelData.symbol
                        y: numberMetrics.ascent - 0.9 * height
                        name: run.modelData.symbol ? run.modelData.text : "clock"
                        pointSize: run.modelData.size
                        color: run.modelData.color
                    }
                }
            }
        }
    }
}
