pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// The home's shortcut tiles: four coloured keys in two rows that switch the island to their tab.
Grid {
    id: root

    // Each {section, symbol, title, tint}, row by row.
    required property var items
    property bool motionEnabled: false

    signal selected(string section)

    columns: 2
    columnSpacing: 8
    rowSpacing: 8

    Repeater {
        model: root.items
        delegate: HomeButton {
            id: shortcut
            required property var modelData
            objectName: "shortcut-" + modelData.section
            width: (root.width - root.columnSpacing) / 2
            height: 66
            tint: modelData.tint
            filled: true
            motionEnabled: root.motionEnabled
            Accessible.name: modelData.title
            contentItem: Item {
                Column {
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 8
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: shortcut.modelData.symbol
                        pointSize: 16
                        color: shortcut.modelData.tint
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: shortcut.modelData.title
                        font: Theme.font(10, Font.Medium)
                        color: Theme.withOpacity("white", 0.9)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
            onClicked: root.selected(modelData.section)
        }
    }
}
