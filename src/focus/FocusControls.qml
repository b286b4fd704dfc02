pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The focus tab's controls: at the top the mood pill, the task field, the cycle dots and today's
// totals; at the bottom the length presets, start or pause with skip and reset, and the switches.
Item {
    id: root

    required property FocusSectionModel section

    // The rows' own heights; the flexible space between the two groups takes what is left.
    readonly property real rowsHeight: moodPill.height + labelBox.height + stats.height
                                       + (presets.visible ? presets.height : 0) + buttons.height + switches.height
                                       + (switchesNote.visible ? switchesNote.height : 0)
    readonly property int gaps: (presets.visible ? 6 : 5) + (switchesNote.visible ? 1 : 0)

    Column {
        width: parent.width
        // Closer together where the tab is too short for the full spacing, never overlapping.
        spacing: Math.max(2, Math.min(9, (root.height - root.rowsHeight) / root.gaps))

        Rectangle {
            id: moodPill
            objectName: "moodPill"
            width: parent.width
            height: moodText.implicitHeight + 12
            radius: height / 2
            color: root.section.moodFill
            border.width: 1
            border.color: root.section.moodBorder

            SymbolIcon {
                id: moodSymbol
                x: 9
                anchors.verticalCenter: parent.verticalCenter
                name: root.section.moodSymbol
                color: root.section.moodSymbolColor
                pointSize: 10
            }
            Text {
                id: moodText
                anchors.left: moodSymbol.right
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.rightMargin: 9
                anchors.verticalCenter: parent.verticalCenter
                text: root.section.moodText
                font: Theme.font(10, Font.DemiBold)
                color: root.section.moodTextColor
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        Rectangle {
            id: labelBox
            width: parent.width
            height: labelField.implicitHeight + 12
            radius: 9
            color: Theme.withOpacity("white", 0.05)
            border.width: 1
            border.color: Theme.hairline

            SymbolIcon {
                id: target
                x: 9
                anchors.verticalCenter: parent.verticalCenter
                name: "target"
                color: Theme.withOpacity("white", 0.4)
                pointSize: 10
            }
            TextField {
                id: labelField
                objectName: "labelField"
                anchors.left: target.right
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.rightMargin: 9
                anchors.verticalCenter: parent.verticalCenter
                padding: 0
                background: null
                placeholderText: L10n.t("No que você vai focar?")
                placeholderTextColor: Theme.withOpacity("white", 0.35)
                color: "white"
                font: Theme.font(12, Font.Normal)
                text: root.section.sessionLabel
                onTextEdited: root.section.sessionLabel = text
                onAccepted: focus = false
            }
        }

        Item {
            id: stats
            width: parent.width
            height: totals.implicitHeight

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Repeater {
                    model: root.section.dots
                    delegate: Rectangle {
                        required property bool modelData
                        objectName: "cycleDot"
                        width: 5
                        height: 5
                        radius: 2.5
                        color: modelData ? Theme.accent : Theme.withOpacity("white", 0.18)
                    }
                }
            }
            Row {
                id: totals
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chart.bar.fill"
                    color: Theme.withOpacity("white", 0.5)
                    pointSize: 10
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.section.totalsText
                    font: Theme.font(10, Font.Normal)
                    color: Theme.withOpacity("white", 0.5)
                }
            }
        }

        Item {
            width: 1
            height: Math.max(0, root.height - root.rowsHeight - parent.spacing * root.gaps)
        }

        Row {
            id: presets
            visible: root.section.showsPresets
            spacing: 5
            Repeater {
                model: root.section.presets
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    objectName: "preset"
                    width: 30
                    height: 22
                    Accessible.name: modelData.accessibilityLabel
                    onClicked: root.section.choosePreset(modelData.minutes)
                    background: Item {
                        BrandCapsule {
                            anchors.fill: parent
                            visible: chip.modelData.selected
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: !chip.modelData.selected
                            radius: height / 2
                            color: Theme.withOpacity("white", 0.08)
                        }
                    }
                    contentItem: Text {
                        text: chip.modelData.minutes
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.font(10.5, Font.Medium)
                        color: chip.modelData.selected ? "black" : Theme.withOpacity("white", 0.7)
                    }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t("min")
                font: Theme.font(9, Font.Normal)
                color: Theme.withOpacity("white", 0.35)
            }
        }

        Row {
            id: buttons
            spacing: 8

            AbstractButton {
                id: primary
                objectName: "primary"
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 18
                rightPadding: 18
                topPadding: 7
                bottomPadding: 7
                onClicked: root.section.toggle()
                background: Item {
                    // The shadow: layered capsules of the accent, 2 points down.
                    Repeater {
                        model: 4
                        delegate: Rectangle {
                            required property int index
                            readonly property real spread: 8 * (index + 1) / 4
                            x: -spread
                            y: 2 - spread
                            width: primary.width + 2 * spread
                            height: primary.height + 2 * spread
                            radius: height / 2
                            color: Theme.withOpacity(Theme.accent, 0.35 / 4)
                        }
                    }
                    BrandCapsule { anchors.fill: parent }
                }
                contentItem: Text {
                    text: root.section.primaryTitle
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.font(12, Font.DemiBold)
                    color: "white"
                }
            }
            FocusIconPill {
                anchors.verticalCenter: parent.verticalCenter
                objectName: "skip"
                symbol: "forward.end.fill"
                tip: L10n.t("Pular fase")
                onClicked: root.section.skip()
            }
            FocusIconPill {
                anchors.verticalCenter: parent.verticalCenter
                objectName: "reset"
                symbol: "arrow.counterclockwise"
                tip: L10n.t("Resetar")
                onClicked: root.section.reset()
            }
        }

        Row {
            id: switches
            spacing: 12
            Repeater {
                model: root.section.switches
                delegate: AbstractButton {
                    id: toggle
                    required property var modelData
                    objectName: "switch"
                    enabled: modelData.available
                    hoverEnabled: true
                    Accessible.name: modelData.title
                    onClicked: root.section.flip(modelData.name)
                    IslandToolTip { text: toggle.modelData.title }
                    background: null
                    contentItem: Row {
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: toggle.modelData.symbol
                            color: toggle.modelData.color
                            pointSize: 10
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: toggle.modelData.title
                            font: Theme.font(10.5, Font.Normal)
                            color: toggle.modelData.color
                        }
                    }
                }
            }
        }

        // What this desktop cannot do, said quietly under the switches.
        Text {
            id: switchesNote
            objectName: "switchesNote"
            width: parent.width
            visible: text !== ""
            text: root.section.switchesNote
            wrapMode: Text.Wrap
            font: Theme.font(9, Font.Normal)
            color: Theme.withOpacity("white", 0.4)
        }
    }
}
