pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The notes window's folders: the "SUAS PASTAS" label with the add-folder control (a button, or
// the new folder's field while one is typed), over the chips, "Todas" first. A right click on a
// folder's chip asks for its menu.
Column {
    id: root

    required property NotesWindowModel model

    signal chipMenuRequested(Item chip, point at, string folder)

    spacing: 8

    Item {
        width: parent.width
        height: Math.max(label.implicitHeight, addControl.height)

        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.t("SUAS PASTAS")
            font: Theme.spacedFont(9, Font.Bold, 0.8)
            color: Theme.withOpacity("white", 0.32)
        }

        Item {
            id: addControl
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: root.model.addingFolder ? field.width : addButton.width
            height: root.model.addingFolder ? field.height : addButton.height

            AbstractButton {
                id: addButton
                objectName: "addFolder"
                visible: !root.model.addingFolder
                width: 21
                height: 21
                hoverEnabled: true
                IslandToolTip { text: L10n.t("Nova pasta") }
                Accessible.name: L10n.t("Nova pasta")
                onClicked: {
                    root.model.addingFolder = true
                    folderName.forceActiveFocus()
                }
                background: Rectangle {
                    radius: width / 2
                    color: Theme.withOpacity(OnboardingStyle.mint, 0.1)
                }
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "plus"
                        pointSize: 9
                        color: OnboardingStyle.mint
                    }
                }
            }

            Rectangle {
                id: field
                visible: root.model.addingFolder
                width: fieldRow.implicitWidth + 16
                height: fieldRow.implicitHeight + 12
                radius: height / 2
                color: Theme.withOpacity("white", 0.08)
                Row {
                    id: fieldRow
                    anchors.centerIn: parent
                    spacing: 5
                    TextField {
                        id: folderName
                        objectName: "newFolder"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 75
                        padding: 0
                        background: null
                        placeholderText: L10n.t("pasta")
                        placeholderTextColor: Theme.withOpacity("white", 0.35)
                        color: "white"
                        font: Theme.font(10, Font.Normal)
                        text: root.model.newFolder
                        onTextEdited: root.model.newFolder = text
                        onAccepted: root.model.commitFolder()
                    }
                    AbstractButton {
                        objectName: "commitFolder"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        hoverEnabled: true
                        IslandToolTip { text: L10n.t("Criar pasta") }
                        Accessible.name: L10n.t("Criar pasta")
                        onClicked: root.model.commitFolder()
                        background: null
                        contentItem: SymbolIcon {
                            name: "arrow.turn.down.left"
                            pointSize: 9
                            color: OnboardingStyle.mint
                        }
                    }
                }
            }
        }
    }

    Flickable {
        width: parent.width
        height: chipRow.height
        contentWidth: chipRow.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chipRow
            spacing: 6
            Repeater {
                model: root.model.chips
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property color tint: modelData.color
                    objectName: "chip-" + modelData.label
                    horizontalPadding: 9
                    verticalPadding: 6
                    Accessible.name: modelData.label
                    onClicked: root.model.chooseFolder(modelData.folder)
                    // Takes the right button from the chip, which would otherwise choose it.
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.RightButton
                        onClicked: mouse => root.chipMenuRequested(chip, Qt.point(mouse.x, mouse.y), chip.modelData.folder)
                    }
                    background: Rectangle {
                        radius: height / 2
                        color: chip.modelData.selected ? Theme.withOpacity(chip.tint, 0.24) : Theme.withOpacity("white", 0.04)
                        border.width: 1
                        border.color: chip.modelData.selected ? Theme.withOpacity(chip.tint, 0.55) : "transparent"
                        Behavior on color {
                            enabled: Theme.transitions && root.model.folderAnimation > 0
                            ColorAnimation { duration: root.model.folderAnimation; easing.type: Easing.InOutQuad }
                        }
                    }
                    contentItem: Row {
                        spacing: 5
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !chip.modelData.all
                            width: 6
                            height: 6
                            radius: 3
                            color: chip.tint
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font: Theme.font(10, Font.Medium)
                            color: chip.modelData.selected ? "white" : Theme.withOpacity("white", 0.55)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.count
                            font: Theme.monospacedFont(9, Font.DemiBold)
                            color: Theme.withOpacity("white", chip.modelData.selected ? 0.75 : 0.32)
                        }
                    }
                }
            }
        }
    }
}
