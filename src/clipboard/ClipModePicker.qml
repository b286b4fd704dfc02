pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The clipboard tab's mode pills: history, snippets and the queue, with the queue's size.
Row {
    id: picker

    required property ClipboardSectionModel section

    spacing: 5
    Repeater {
        model: picker.section.modes
        delegate: AbstractButton {
            id: pill
            required property var modelData
            readonly property color foreground: modelData.active ? "white" : Theme.withOpacity("white", 0.5)
            horizontalPadding: 10
            verticalPadding: 5
            Accessible.name: modelData.title
            onClicked: picker.section.mode = modelData.raw
            background: Rectangle {
                radius: height / 2
                color: pill.modelData.active ? Theme.withOpacity(OnboardingStyle.lilac, 0.22)
                                             : Theme.withOpacity("white", 0.045)
                border.width: 1
                border.color: pill.modelData.active ? Theme.withOpacity(OnboardingStyle.lilac, 0.5)
                                                    : Theme.withOpacity("white", 0.05)
            }
            contentItem: Row {
                spacing: 4
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: pill.modelData.symbol
                    pointSize: 9
                    color: pill.foreground
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: pill.modelData.title
                    font: Theme.font(11, Font.Medium)
                    color: pill.foreground
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: pill.modelData.badge.length > 0
                    width: childrenRect.width + 8
                    height: childrenRect.height + 2
                    radius: height / 2
                    color: Theme.withOpacity(Theme.accent, 0.55)
                    Text {
                        x: 4
                        y: 1
                        text: pill.modelData.badge
                        font: Theme.font(9, Font.Bold)
                        color: "white"
                    }
                }
            }
        }
    }
}

