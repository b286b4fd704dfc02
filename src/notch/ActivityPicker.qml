pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The row under the collapsed island that picks which live activity it shows: one button per
// activity, the shown one named and tinted.
Item {
    id: root

    required property IslandViewModel view

    implicitHeight: 34
    Accessible.role: Accessible.Grouping
    Accessible.name: root.view.pickerLabel

    Row {
        anchors.centerIn: parent
        spacing: 4

        Repeater {
            model: root.view.pickerEntries

            delegate: AbstractButton {
                id: button
                required property var modelData

                width: implicitContentWidth + 18
                height: 24
                hoverEnabled: true
                onClicked: root.view.pick(modelData.kind)
                Accessible.name: modelData.name
                Accessible.selected: modelData.selected
                IslandToolTip { text: button.modelData.name }

                background: Rectangle {
                    radius: height / 2
                    color: button.modelData.selected ? Theme.withOpacity(OnboardingStyle.lilac, 0.16) : "transparent"
                }
                contentItem: Row {
                    spacing: 5

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: button.modelData.symbol
                        pointSize: 10
                        color: button.modelData.foreground
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: button.modelData.selected
                        text: button.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.font(10, Font.DemiBold)
                        color: button.modelData.foreground
                    }
                }
            }
        }
    }
}
