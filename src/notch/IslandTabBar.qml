pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The expanded island's tab bar: the tabs in their groups, then at the right edge the pin, the
// collapse control while pinned, and the settings button.
Item {
    id: root

    required property IslandModel model

    readonly property IslandTabBarModel bar: IslandTabBarModel { island: root.model }

    implicitHeight: 24 + 2 * 9

    Row {
        id: tabs
        objectName: "tabs"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        Repeater {
            model: root.bar.items

            delegate: Item {
                id: slot
                required property var modelData

                width: modelData.separator ? separator.width + 6 : tab.width
                height: tab.height

                Rectangle {
                    id: separator
                    objectName: "separator"
                    visible: slot.modelData.separator
                    x: 3
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1
                    height: 16
                    color: Theme.withOpacity("white", 0.08)
                }

                AbstractButton {
                    id: tab
                    objectName: "tab"
                    visible: !slot.modelData.separator
                    width: visible ? implicitContentWidth + 2 * (slot.modelData.selected ? 10 : 7) : 0
                    height: implicitContentHeight + 10
                    hoverEnabled: true
                    onClicked: root.bar.select(slot.modelData.section)
                    Accessible.name: slot.modelData.title ?? ""
                    Accessible.selected: slot.modelData.selected ?? false
                    IslandToolTip { text: slot.modelData.title ?? "" }

                    background: Rectangle {
                        radius: height / 2
                        visible: slot.modelData.selected ?? false
                        opacity: 0.32
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Theme.violet }
                            GradientStop { position: 1; color: Theme.cyan }
                        }
                    }

                    // The inner edge of the selected tab's capsule.
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        visible: slot.modelData.selected ?? false
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.withOpacity("white", 0.12)
                    }

                    contentItem: Row {
                        spacing: 5

                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: slot.modelData.symbol ?? "house.fill"
                            pointSize: 12
                            color: slot.modelData.foreground ?? "white"
                        }
                        Text {
                            objectName: "tabTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: slot.modelData.showsTitle ?? false
                            text: slot.modelData.title ?? ""
                            textFormat: Text.PlainText
                            font: Theme.font(12, Font.Medium)
                            color: slot.modelData.foreground ?? "white"
                        }
                    }
                }
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        AbstractButton {
            objectName: "pin"
            width: 24
            height: 24
            hoverEnabled: true
            onClicked: root.bar.togglePin()
            Accessible.name: root.bar.pinLabel
            Accessible.description: root.bar.pinValue
            IslandToolTip { text: root.bar.pinLabel }
            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    name: root.bar.pinSymbol
                    pointSize: 11
                    color: root.bar.pinColor
                }
            }
        }

        AbstractButton {
            objectName: "collapse"
            visible: root.bar.showsCollapse
            width: 20
            height: 24
            hoverEnabled: true
            onClicked: root.bar.collapse()
            Accessible.name: root.bar.collapseLabel
            IslandToolTip { text: root.bar.collapseLabel }
            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "xmark"
                    pointSize: 10
                    color: Theme.withOpacity("white", 0.5)
                }
            }
        }

        AbstractButton {
            objectName: "settings"
            width: 24
            height: 24
            hoverEnabled: true
            onClicked: root.bar.openSettings()
            Accessible.name: root.bar.settingsLabel
            IslandToolTip { text: root.bar.settingsLabel }
            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "gearshape"
                    pointSize: 12
                    color: Theme.withOpacity("white", 0.5)
                }
            }
        }
    }
}
