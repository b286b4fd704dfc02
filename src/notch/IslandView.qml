pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// The island: one black shape hanging from the top centre that morphs, with the spring of
// whatever changed, between the collapsed pill (a notice, or the live activity on show with the
// picker under it) and the expanded tabbed panel. It draws the rim, the rim meter of a running
// focus timer or playing music, and the glow of a finished focus phase or an important Jex notice.
Item {
    id: root

    required property IslandModel model

    readonly property IslandViewModel view: IslandViewModel {
        island: root.model
        reduceMotion: Theme.reduceMotion
    }
    readonly property bool animated: Theme.transitions && !Theme.reduceMotion
    // The glow's strength: 1 when it flares, fading to 0.
    property real bloom: 0

    // The Pelda's swallowing mascot for a drop's notice (a component made outside this view).
    property Component peldaBite: null

    Connections {
        target: root.view
        function onBloomChanged() { bloomFade.restart() }
    }

    NumberAnimation {
        id: bloomFade
        target: root
        property: "bloom"
        from: 1
        to: 0
        duration: root.view.bloomMilliseconds
        easing.type: Easing.OutCubic
    }

    // Its menus and tooltips stay inside it: the panel takes the pointer nowhere else.
    PopupArea {
        id: island
        objectName: "island"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.view.size.width
        height: root.view.size.height
        sideInset: root.view.topRadius
        settled: !widthSpring.running && !heightSpring.running && !contentSpring.running
        Accessible.role: Accessible.Grouping
        Accessible.name: root.view.accessibilityLabel

        Behavior on width {
            enabled: root.animated
            SpringAnimation {
                id: widthSpring
                spring: root.view.springStiffness
                damping: root.view.springDamping
                epsilon: root.view.springRestingDistance
            }
        }
        Behavior on height {
            enabled: root.animated
            SpringAnimation {
                id: heightSpring
                spring: root.view.springStiffness
                damping: root.view.springDamping
                epsilon: root.view.springRestingDistance
            }
        }

        // The expanded island's shadow, below it and soft on every side.
        Item {
            id: shadow
            anchors.fill: parent
            opacity: root.view.expanded ? 1 : 0
            visible: opacity > 0
            Accessible.ignored: true
            Behavior on opacity {
                enabled: root.animated
                SpringAnimation { spring: root.view.springStiffness; damping: root.view.springDamping }
            }

            // Made while the shadow shows, not with the collapsed island.
            Repeater {
                model: shadow.visible ? 8 : 0
                delegate: Rectangle {
                    required property int index
                    readonly property real spread: root.view.shadowRadius * (index + 1) / 8
                    x: shape.effectiveTop - spread
                    y: root.view.shadowOffset + shape.effectiveTop - spread
                    width: island.width - 2 * shape.effectiveTop + 2 * spread
                    height: island.height - shape.effectiveTop + 2 * spread - root.view.shadowOffset
                    radius: shape.bottomRadius + spread
                    color: Qt.rgba(0, 0, 0, 0.55 / 8)
                }
            }
        }

        NotchShape {
            id: shape
            objectName: "islandShape"
            // The ears take the top radius from each side.
            readonly property real effectiveTop: Math.min(topRadius, width / 2, height)
            anchors.fill: parent
            color: "black"
            topRadius: root.view.topRadius
            bottomRadius: root.view.bottomRadius
            strokeWidth: 1
            strokeStops: Theme.rimStops
            Behavior on bottomRadius {
                enabled: root.animated
                SpringAnimation {
                    spring: root.view.springStiffness
                    damping: root.view.springDamping
                    epsilon: root.view.springRestingDistance
                }
            }

            TapHandler {
                onTapped: root.view.tap()
            }
        }

        // Content is cut to the largest rectangle inside the outline as it morphs, so that nothing
        // shows beside the ears or past the rounded bottom corners; it keeps the island's
        // coordinates.
        Item {
            objectName: "contentClip"
            x: shape.innerRect.x
            y: shape.innerRect.y
            width: shape.innerRect.width
            height: shape.innerRect.height
            clip: true

            Item {
                id: pill
                x: -parent.x
                width: island.width
                height: island.height - (picker.visible ? picker.height : 0)

                Item {
                    id: expanded
                    objectName: "expandedContent"
                    readonly property bool shown: root.view.expanded
                    anchors.fill: parent
                    opacity: shown ? 1 : 0
                    scale: shown ? 1 : 0.96
                    transformOrigin: Item.Top
                    Behavior on opacity {
                        enabled: root.animated
                        NumberAnimation { duration: 220; easing.type: Easing.OutQuad }
                    }
                    Behavior on scale {
                        enabled: root.animated
                        SpringAnimation { id: contentSpring; spring: root.view.springStiffness; damping: root.view.springDamping }
                    }

                    // Built at once when the island opens, before its first frame, so that the
                    // spring never waits on it halfway; kept while it fades out.
                    Loader {
                        anchors.fill: parent
                        active: expanded.shown || expanded.opacity > 0
                        Component.onCompleted: setSource(Qt.resolvedUrl("IslandContent.qml"), {model: root.model})
                    }
                }

                Item {
                    id: collapsed
                    objectName: "collapsedContent"
                    anchors.fill: parent

                    // Each collapsed view fades in when it comes.
                    Connections {
                        target: root.view
                        function onCollapsedViewChanged() {
                            if (!root.animated)
                                return
                            collapsed.opacity = 0
                            collapsedFade.restart()
                        }
                    }
                    NumberAnimation {
                        id: collapsedFade
                        target: collapsed
                        property: "opacity"
                        to: 1
                        duration: 200
                    }

                    // One line per collapsed view, each made from its file the first time its view
                    // shows, so that the island's first frame loads none of them; the live
                    // activities' own pills plug in here.
                    Loader {
                        anchors.fill: parent
                        active: root.view.collapsedView === "toast"
                        Component.onCompleted: setSource(Qt.resolvedUrl("CollapsedToast.qml"), {
                            icon: Qt.binding(() => root.view.toastIcon),
                            text: Qt.binding(() => root.view.toastText),
                            tint: Qt.binding(() => root.view.toastTint),
                            hasDrop: Qt.binding(() => root.view.toastHasDrop),
                            dropId: Qt.binding(() => root.view.toastDropId),
                            dropFailed: Qt.binding(() => root.view.toastDropFailed),
                            notchGap: Qt.binding(() => root.view.notchGap),
                            peldaBite: Qt.binding(() => root.peldaBite)
                        })
                    }
                    Loader {
                        anchors.fill: parent
                        active: root.view.collapsedView === "call"
                        Component.onCompleted: setSource(Qt.resolvedUrl("CollapsedCall.qml"), {
                            island: Qt.binding(() => root.model),
                            notchGap: Qt.binding(() => root.view.notchGap),
                            hovering: Qt.binding(() => root.view.hovering)
                        })
                    }
                    // Its buttons and tooltips bring Qt Quick Controls, which the island's first
                    // frame does without.
                    Loader {
                        anchors.fill: parent
                        active: root.view.collapsedView === "agent"
                        Component.onCompleted: setSource(Qt.resolvedUrl("../agent/CollapsedAgent.qml"), {
                            inbox: root.view.agent,
                            notchGap: root.view.notchGap,
                            topInset: root.view.headerHeight,
                            discreet: root.view.discreet
                        })
                        onLoaded: {
                            item.notchGap = Qt.binding(() => root.view.notchGap)
                            item.topInset = Qt.binding(() => root.view.headerHeight)
                            item.discreet = Qt.binding(() => root.view.discreet)
                            item.openHome.connect(root.view.openHome)
                        }
                    }
                    Loader {
                        anchors.fill: parent
                        active: root.view.collapsedView === "focus"
                        Component.onCompleted: setSource(Qt.resolvedUrl("CollapsedFocus.qml"), {
                            timer: Qt.binding(() => root.view.focus),
                            notchGap: Qt.binding(() => root.view.notchGap),
                            hovering: Qt.binding(() => root.view.hovering)
                        })
                    }
                    Loader {
                        id: agendaPill
                        anchors.fill: parent
                        active: root.view.collapsedView === "agenda"
                        Component.onCompleted: setSource(Qt.resolvedUrl("CollapsedAgenda.qml"), {
                            countdown: Qt.binding(() => root.view.agendaCountdown),
                            canJoin: Qt.binding(() => root.view.agendaCanJoin),
                            joinLabel: Qt.binding(() => root.view.agendaJoinLabel),
                            joinAccessibleName: Qt.binding(() => root.view.agendaJoinAccessibleName),
                            notchGap: Qt.binding(() => root.view.notchGap),
                            hovering: Qt.binding(() => root.view.hovering)
                        })
                    }
                    Connections {
                        target: agendaPill.item
                        function onJoin() { root.view.joinMeeting() }
                    }
                    Loader {
                        anchors.fill: parent
                        active: root.view.collapsedView === "music"
                        Component.onCompleted: setSource(Qt.resolvedUrl("../music/CollapsedNowPlaying.qml"), {
                            music: Qt.binding(() => root.view.music),
                            notchGap: Qt.binding(() => root.view.notchGap),
                            hovering: Qt.binding(() => root.view.hovering),
                            discreet: Qt.binding(() => root.view.discreet)
                        })
                    }
                }
            }

            // Loaded the first time it shows (with the controls it is made of), kept afterwards.
            Loader {
                id: picker
                objectName: "picker"
                readonly property bool shown: root.view.showsPicker
                x: -parent.x
                y: island.height - height
                width: island.width
                visible: shown
                active: false
                onShownChanged: active = active || shown
                Component.onCompleted: {
                    setSource(Qt.resolvedUrl("ActivityPicker.qml"), {view: root.view})
                    active = shown
                }
            }
        }

        RimProgress {
            id: meter
            objectName: "meter"
            anchors.fill: parent
            anchors.margins: -reach
            visible: root.view.showsMeter
            colors: root.view.meterColors
            glowsOutside: root.view.meterGlowsOutside
            topRadius: 10
            bottomRadius: 12

            // Twice a second while the meter shows.
            Timer {
                interval: root.view.meterRefreshMilliseconds
                repeat: true
                triggeredOnStart: true
                running: meter.visible
                onTriggered: meter.progress = root.view.meterProgress()
            }
        }

        // Made only while it glows: a hidden outline is still drawn again at every size the
        // island passes through, and its blurred rim is the costliest part of each frame.
        Repeater {
            model: root.bloom > 0 ? 1 : 0
            delegate: NotchShape {
                objectName: "bloom"
                width: island.width
                height: island.height
                opacity: root.bloom * 0.9
                color: "transparent"
                topRadius: shape.topRadius
                bottomRadius: shape.bottomRadius
                strokeWidth: 3
                strokeColor: root.view.bloomTint
                strokeBlur: 7
                Accessible.ignored: true
            }
        }
    }
}
