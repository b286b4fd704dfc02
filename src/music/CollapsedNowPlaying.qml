pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// Music as the collapsed island's live activity: the artwork left of the notch and, right of it,
// the moving waveform or the pause mark; while the pointer is over the island, the playback
// buttons and a scrub bar along the bottom, beside the artwork, that seeks where it is let go.
Item {
    id: root

    required property MusicController music
    required property real notchGap
    property bool hovering: false
    property bool discreet: false

    readonly property CollapsedNowPlayingModel pill: CollapsedNowPlayingModel {
        music: root.music
        hovering: root.hovering
        discreet: root.discreet
    }
    readonly property real sideWidth: Math.max(0, (width - notchGap) / 2)

    // A symbol button whose whole 20 x 20 frame takes the click alone: the island under it would
    // open on the same click otherwise.
    component PillButton: Item {
        id: button
        property string symbol
        property real pointSize
        signal clicked()
        width: 20
        height: 20
        SymbolIcon {
            anchors.centerIn: parent
            name: button.symbol
            pointSize: button.pointSize
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: button.clicked()
        }
    }

    Item {
        id: artwork
        objectName: "artwork"
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24

        ArtworkImage {
            anchors.fill: parent
            visible: root.pill.showsArtwork
            radius: 6
            music: root.music
        }
        BrandFill {
            anchors.fill: parent
            visible: !root.pill.showsArtwork
            radius: 6
        }
        SymbolIcon {
            anchors.centerIn: parent
            visible: !root.pill.showsArtwork
            name: root.pill.badgeSymbol
            pointSize: 11
            color: "white"
        }
    }

    Row {
        visible: root.pill.trailing === "controls"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        PillButton {
            objectName: "previous"
            symbol: "backward.fill"
            pointSize: 10
            onClicked: root.pill.previous()
        }
        PillButton {
            objectName: "playPause"
            symbol: root.pill.playPauseSymbol
            pointSize: 12
            onClicked: root.pill.playPause()
        }
        PillButton {
            objectName: "next"
            symbol: "forward.fill"
            pointSize: 10
            onClicked: root.pill.next()
        }
    }

    // Made each time it comes, so that it starts from its low heights.
    Repeater {
        model: root.pill.trailing === "waveform" ? 1 : 0
        Waveform {
            objectName: "waveform"
            x: root.width - 18 - width
            y: (root.height - height) / 2
            width: 20
            height: 14
            low: root.pill.waveformLow
            high: root.pill.waveformHigh
            moving: !Theme.reduceMotion
        }
    }

    SymbolIcon {
        visible: root.pill.trailing === "pause"
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        name: "pause.fill"
        pointSize: 12
        color: Theme.cyan
    }

    Item {
        id: scrubBar
        objectName: "scrubBar"
        visible: root.pill.showsScrubBar
        // Begins past the artwork: the island is too low for the bar to pass under it.
        x: artwork.x + artwork.width + 10
        y: root.height - 6 - height
        width: Math.max(0, root.width - x - 16)
        height: 10

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 3
            radius: 1.5
            color: Theme.withOpacity("white", 0.18)
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width * root.pill.scrubProgress
            height: 3
            radius: 1.5
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.pill.scrubStart }
                GradientStop { position: 1; color: root.pill.scrubEnd }
            }
        }
        // Acts only when the pointer is let go, so a plain click counts and a drag seeks once.
        MouseArea {
            anchors.fill: parent
            onReleased: mouse => root.pill.release(mouse.x, width)
        }
        Timer {
            objectName: "scrubTimer"
            interval: root.pill.scrubMilliseconds
            repeat: true
            running: root.pill.showsScrubBar
            onTriggered: root.pill.tickScrub()
        }
    }
}
