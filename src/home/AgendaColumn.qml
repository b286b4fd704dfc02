pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// The home's calendar tile: the month, this week's days with today on a disc, then today's next
// events, else the next one to come, else a quiet line.
Item {
    id: root

    required property AgendaModel agenda
    property bool motionEnabled: false

    readonly property AgendaColumnModel column: AgendaColumnModel { agenda: root.agenda }

    Column {
        anchors.fill: parent
        spacing: 7

        Text {
            width: parent.width
            text: root.column.monthLabel
            font: Theme.spacedFont(11, Font.Bold, 0.6)
            color: Theme.withOpacity("white", 0.9)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Row {
            width: parent.width
            Repeater {
                model: root.column.weekDays
                delegate: Column {
                    id: cell
                    required property var modelData
                    width: parent.width / 7
                    spacing: 3
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: cell.modelData.letter
                        font: Theme.font(8.5, Font.Medium)
                        color: Theme.withOpacity("white", cell.modelData.today ? 0.75 : 0.3)
                    }
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 19
                        height: 19
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            visible: cell.modelData.today
                            color: Theme.withOpacity(Theme.accent, 0.85)
                        }
                        Text {
                            anchors.centerIn: parent
                            text: cell.modelData.day
                            font: Theme.font(11, cell.modelData.today ? Font.Bold : Font.Normal)
                            color: cell.modelData.today ? "white" : Theme.withOpacity("white", 0.5)
                        }
                    }
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.withOpacity("white", 0.07)
        }

        Column {
            width: parent.width
            spacing: root.column.heading === "" ? 5 : 4
            visible: root.column.rows.length > 0

            Text {
                visible: root.column.heading !== ""
                text: root.column.heading
                font: Theme.spacedFont(8.5, Font.DemiBold, 0.6)
                color: OnboardingStyle.secondary
            }
            Repeater {
                model: root.column.rows
                delegate: AgendaEventRow {
                    width: parent.width
                    column: root.column
                    motionEnabled: root.motionEnabled
                }
            }
        }

        Row {
            width: parent.width
            spacing: 6
            visible: root.column.rows.length === 0
            SymbolIcon {
                id: calendarSymbol
                name: "calendar"
                pointSize: 11
                color: Theme.withOpacity("white", 0.3)
            }
            Text {
                objectName: "agendaEmpty"
                width: parent.width - calendarSymbol.width - parent.spacing
                text: root.column.emptyText
                font: Theme.font(10.5, Font.Normal)
                color: OnboardingStyle.secondary
                wrapMode: Text.Wrap
            }
        }
    }
}
