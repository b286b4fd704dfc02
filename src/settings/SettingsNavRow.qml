import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One page of the sidebar: its symbol and, regular, its short name and the accent dot when it is
// shown. The tooltip and the accessible name give the page's full title.
AbstractButton {
    id: root

    required property var page
    required property SettingsWindowModel model
    required property bool compact
    // The sidebar the row sits in: the tooltip opens beside it, clear of the rows below.
    property Item sidebar: null
    readonly property bool selected: model.section === page.section

    objectName: "navRow-" + page.section
    hoverEnabled: true
    padding: 12
    leftPadding: compact ? 0 : 12
    rightPadding: compact ? 0 : 12
    Accessible.name: page.title
    Accessible.role: Accessible.PageTab
    Accessible.selected: selected
    onHoveredChanged: model.hoverSection(page.section, hovered)
    onClicked: model.selectSection(page.section)

    IslandToolTip {
        text: root.page.title
        opensBeside: root.sidebar
    }

    background: Rectangle {
        radius: 15
        visible: !root.selected && root.model.hoveredSection === root.page.section
        color: Theme.withOpacity("white", 0.055)
    }

    contentItem: Item {
        implicitHeight: 23

        Item {
            x: root.compact ? (parent.width - width) / 2 : 0
            width: 23
            height: 23

            SymbolIcon {
                anchors.centerIn: parent
                name: root.page.symbol
                color: root.selected ? root.page.accent : SettingsStyle.secondary
                pointSize: 15
            }
        }
        Text {
            objectName: "navText"
            visible: !root.compact
            x: 34
            width: parent.width - x - 11
            anchors.verticalCenter: parent.verticalCenter
            text: root.page.short
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.font(12.5, root.selected ? Font.DemiBold : Font.Medium)
            color: root.selected ? "white" : SettingsStyle.secondary
        }
        Rectangle {
            visible: !root.compact && root.selected
            x: parent.width - width
            anchors.verticalCenter: parent.verticalCenter
            width: 5
            height: 5
            radius: 2.5
            color: root.page.accent
        }
    }
}
