pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import RodudoVirer

// The three feature chips under the playground's caption: a click selects the feature and opens
// its miniature. They change at once, never with the drawing's spring.
Item {
    id: root

    required property WelcomePlaygroundModel model

    implicitHeight: tray.height + 32

    Rectangle {
        id: tray
        x: 16
        y: 16
        width: root.width - 32
        height: chipRow.implicitHeight + 18
        radius: 22
        color: Theme.withOpacity("black", 0.22)

        RowLayout {
            id: chipRow
            x: 9
            y: 9
            width: tray.width - 18
            spacing: 5

            Repeater {
                model: root.model.chipCount
                delegate: AbstractButton {
                    id: chip
                    required property int index
                    readonly property var look: root.model.chips[index]
                    objectName: "welcomeChip-" + look.id
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    topPadding: 13
                    bottomPadding: 13
                    Accessible.name: look.accessibleName
                    Accessible.selected: look.selected
                    onClicked: root.model.chooseFeature(look.id)

                    background: Rectangle {
                        radius: 14
                        color: chip.look.fill
                        border.width: 1
                        border.color: chip.look.border
                    }
                    contentItem: Column {
                        spacing: 7
                        SymbolIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: chip.look.symbol
                            color: chip.look.foreground
                            pointSize: 16
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: chip.look.title
                            wrapMode: Text.Wrap
                            color: chip.look.foreground
                            font: Theme.font(11, Font.DemiBold)
                        }
                    }
                }
            }
        }
    }
}
