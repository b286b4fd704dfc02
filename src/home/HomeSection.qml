import QtQuick
import RodudoVirer

// The island's home tab: the mascot, the greeting of the moment and the focus and search pills,
// over four tiles: music, shortcuts, the camera mirror and the calendar. Nothing moves while the
// tab cannot be seen, the island is private or the moment asks for calm.
Item {
    id: root

    required property MusicController music
    required property AgendaModel agenda
    required property CallWatcher call
    required property FocusModel timer
    // The island's camera mirror flag.
    property bool mirrorOn: false
    // The pointer is over the island and the island is not private.
    property bool interacting: false
    // The island is not private.
    property bool motionAllowed: false

    // Switches the island to the section of that raw value ("search").
    signal selected(string section)
    // Asks the island to open or close the camera mirror.
    signal mirrorToggled(bool on)

    readonly property HomeSectionModel section: HomeSectionModel {
        music: root.music
        call: root.call
        focus: root.timer
        visible: visibility.seen
        motionAllowed: root.motionAllowed
        interacting: root.interacting
        reduceMotion: Theme.reduceMotion
    }

    HomeVisibility {
        id: visibility
        anchors.fill: parent
    }

    Column {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        spacing: 10

        // The mascot looks toward the pointer, in a few steps across the whole tab.
        HoverHandler {
            onPointChanged: {
                if (hovered)
                    root.section.pointerMoved(point.position.x, point.position.y, root.width, root.height)
            }
            onHoveredChanged: {
                if (!hovered)
                    root.section.pointerLeft()
            }
        }

        HomeHeader {
            width: parent.width
            height: 48
            section: root.section
            onSearch: root.selected("search")
        }

        Row {
            id: tiles
            width: parent.width
            spacing: 10

            HomeSurface {
                width: 180
                height: 140
                tint: OnboardingStyle.lilac
                MusicMini {
                    anchors.fill: parent
                    anchors.margins: 12
                    music: root.music
                    motionEnabled: root.section.motionEnabled
                }
            }

            QuickActions {
                width: 140
                height: 140
                items: root.section.shortcuts
                motionEnabled: root.section.motionEnabled
                onSelected: section => root.selected(section)
            }

            CameraMirrorTile {
                width: 100
                height: 140
                call: root.call
                mirrorOn: root.mirrorOn
                motionEnabled: root.section.motionEnabled
                onMirrorToggled: on => root.mirrorToggled(on)
            }

            HomeSurface {
                width: tiles.width - 180 - 140 - 100 - 3 * tiles.spacing
                height: 140
                tint: OnboardingStyle.mint
                AgendaColumn {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    agenda: root.agenda
                    motionEnabled: root.section.motionEnabled
                }
            }
        }
    }

    SetAsideBanner {
        objectName: "setAsideBanner"
        notice: root.section.setAside
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        z: 10
    }
}
