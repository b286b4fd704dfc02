pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// The expanded island: below the notch band, the tab bar, a hairline and the selected section's
// view. Each section's view is built afresh whenever the section changes, so it starts from its
// own initial state; a section whose view does not exist yet leaves the area empty.
Item {
    id: root

    required property IslandModel model

    readonly property IslandContentModel content: IslandContentModel { island: root.model }

    Column {
        anchors.fill: parent
        anchors.topMargin: root.content.topInset

        IslandTabBar {
            id: tabBar
            width: parent.width
            model: root.model
        }

        Rectangle {
            x: 14
            width: parent.width - 28
            height: 1
            color: Theme.hairline
        }

        Item {
            width: parent.width
            height: parent.height - tabBar.height - 1

            Item {
                id: section
                objectName: "section"
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                anchors.topMargin: 2
                anchors.bottomMargin: 10

                // Each section's view, loaded while its section is on show; built at once when it
                // comes, so that its fade and the island's spring run over a finished view rather
                // than stalling halfway for it. One line per section.
                // The window's button only where an opener is installed, asked each time the tab is built.
                Loader { anchors.fill: parent; active: root.content.section === "clipboard"; Component.onCompleted: setSource(Qt.resolvedUrl("../clipboard/ClipboardSection.qml"), {store: root.content.clipboard, snippets: root.content.snippets, pasteStack: root.content.pasteStack}); onLoaded: item.openWindow = root.content.canOpenClipboard ? () => root.content.openClipboard() : null }
                // The home follows the island's mirror flag, hover and private mode, and switches its section.
                Loader { anchors.fill: parent; active: root.content.section === "home"; Component.onCompleted: setSource(Qt.resolvedUrl("../home/HomeSection.qml"), {music: root.content.music, agenda: root.content.agenda, call: root.content.call, timer: root.content.focus}); onLoaded: { item.mirrorOn = Qt.binding(() => root.model.mirrorOn); item.interacting = Qt.binding(() => root.model.hovering && !root.model.discreet); item.motionAllowed = Qt.binding(() => !root.model.discreet); item.selected.connect(section => root.content.select(section)); item.mirrorToggled.connect(on => root.model.mirrorOn = on) } }
                Loader { anchors.fill: parent; active: root.content.section === "focus"; Component.onCompleted: setSource(Qt.resolvedUrl("../focus/FocusSection.qml"), {timer: root.content.focus}) }
                Loader { anchors.fill: parent; active: root.content.section === "music"; Component.onCompleted: setSource(Qt.resolvedUrl("../music/MusicSection.qml"), {music: root.content.music}) }
                Loader { anchors.fill: parent; active: root.content.section === "notes"; Component.onCompleted: setSource(Qt.resolvedUrl("../notes/NotesSection.qml"), {store: root.content.notes, openNotes: id => root.content.openNotes(id)}) }
                Loader { anchors.fill: parent; active: root.content.section === "pelda"; Component.onCompleted: setSource(Qt.resolvedUrl("../pelda/PeldaSection.qml"), {host: root.content.peldaHost}) }
                Loader { anchors.fill: parent; active: root.content.section === "ports"; Component.onCompleted: setSource(Qt.resolvedUrl("../ports/PortsSection.qml"), {ports: root.content.ports}) }
                Loader { anchors.fill: parent; active: root.content.section === "screenshots"; Component.onCompleted: setSource(Qt.resolvedUrl("../screenshots/ScreenshotsSection.qml"), {store: root.content.screenshots, openHub: () => root.content.openScreenshots()}) }
                Loader { anchors.fill: parent; active: root.content.section === "search"; Component.onCompleted: setSource(Qt.resolvedUrl("../search/UniversalSearchSection.qml"), {host: root.content.searchHost}) }
            }

            // Each new section's view fades in.
            Connections {
                target: root.content
                function onSectionChanged() {
                    if (!Theme.transitions || Theme.reduceMotion)
                        return
                    section.opacity = 0
                    fadeIn.restart()
                }
            }
            NumberAnimation {
                id: fadeIn
                target: section
                property: "opacity"
                to: 1
                duration: 180
                easing.type: Easing.InOutQuad
            }
        }
    }
}
