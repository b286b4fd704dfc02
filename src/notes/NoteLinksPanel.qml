pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// Under a note's preview: the notes it links to and the notes that link to it, each a chip that
// opens that note's preview. Absent when there are neither.
Column {
    id: root

    required property NotesWindowModel model
    // Each list is worked out once per change and read from here.
    readonly property var outgoing: model.outgoingLinks
    readonly property var incoming: model.incomingLinks

    visible: outgoing.length > 0 || incoming.length > 0
    spacing: 10

    component Section: Column {
        id: section
        required property string title
        required property string symbol
        required property var notes
        visible: notes.length > 0
        width: root.width
        spacing: 6
        Row {
            spacing: 5
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: section.symbol
                pointSize: 10
                color: Theme.withOpacity("white", 0.4)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: section.title.toUpperCase()
                font: Theme.font(10, Font.DemiBold)
                color: Theme.withOpacity("white", 0.4)
            }
        }
        Flickable {
            width: parent.width
            height: chips.implicitHeight
            contentWidth: chips.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: chips
                spacing: 6
                Repeater {
                    model: section.notes
                    delegate: AbstractButton {
                        id: chip
                        required property var modelData
                        objectName: "linkChip"
                        leftPadding: 9
                        rightPadding: 9
                        topPadding: 4
                        bottomPadding: 4
                        Accessible.name: modelData.title
                        onClicked: root.model.openLink(modelData.id)
                        background: Rectangle {
                            radius: height / 2
                            color: Theme.withOpacity(chip.modelData.tint, 0.14)
                        }
                        contentItem: Text {
                            text: chip.modelData.title
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            font: Theme.font(11, Font.Medium)
                            color: chip.modelData.tint
                        }
                    }
                }
            }
        }
    }

    Item {
        width: parent.width
        height: 9
        Rectangle {
            y: 4
            width: parent.width
            height: 1
            color: root.model.hairline
        }
    }
    Section {
        objectName: "outgoingLinks"
        title: L10n.t("Links")
        symbol: "arrow.up.forward"
        notes: root.outgoing
    }
    Section {
        objectName: "incomingLinks"
        title: L10n.t("Linkada por")
        symbol: "arrow.down.backward"
        notes: root.incoming
    }
}
