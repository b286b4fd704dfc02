pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The hub's content: the header with the search and the recognise-all button, the progress line
// while a run is under way, the grid of cards or the empty state, and the detail pane over all
// of it while a screenshot is selected.
Item {
    id: root
    objectName: "hubView"

    required property ScreenshotsStore store
    // A screenshot to open in the detail when the hub is shown; "" for none.
    property string preselect: ""
    property ScreenshotsHubModel hub: ScreenshotsHubModel {
        store: root.store
        preselect: root.preselect
    }

    Binding {
        target: root.hub
        property: "reduceMotion"
        value: Theme.reduceMotion
    }
    Component.onCompleted: hub.appear()

    AuroraBackground {
        anchors.fill: parent
        topColor: Theme.magenta
        bottomColor: Theme.cyan
        topOpacity: 0.22
        bottomOpacity: 0.15
        topRadius: 640
        bottomRadius: 560
    }

    Column {
        id: main
        x: 24
        y: 24
        width: parent.width - 48
        height: parent.height - 48
        spacing: 18

        ScreenshotsHubHeader {
            id: header
            width: parent.width
            hub: root.hub
        }

        Row {
            objectName: "hubProgress"
            visible: root.hub.indexing
            spacing: 10
            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                running: parent.visible
                implicitWidth: 16
                implicitHeight: 16
                padding: 0
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.hub.progressText
                font: Theme.font(12, Font.Normal)
                color: Theme.withOpacity("white", 0.6)
            }
        }

        Item {
            id: content
            width: parent.width
            height: main.height - header.height - main.spacing
                    - (root.hub.indexing ? 16 + main.spacing : 0)

            GridView {
                id: grid
                objectName: "hubGrid"
                // Reaches one gap past the content so that every column, the last one too, carries it.
                anchors.fill: parent
                anchors.rightMargin: -root.hub.gap
                visible: root.hub.showsGrid
                clip: true
                readonly property int columns: root.hub.columns(content.width)
                cellWidth: width / columns
                cellHeight: 128 + 56 + root.hub.gap
                bottomMargin: 24
                model: root.hub.cards
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                add: Transition {
                    enabled: Theme.transitions && root.hub.animatesChange
                    SpringAnimation {
                        property: "opacity"
                        from: 0
                        to: 1
                        spring: root.hub.springStiffness
                        damping: root.hub.springDamping
                        epsilon: 0.01
                    }
                }
                displaced: Transition {
                    enabled: Theme.transitions && root.hub.animatesChange
                    SpringAnimation {
                        properties: "x,y"
                        spring: root.hub.springStiffness
                        damping: root.hub.springDamping
                        epsilon: 0.5
                    }
                }
                delegate: Item {
                    id: cell
                    required property string path
                    required property var snippet
                    width: grid.cellWidth
                    height: grid.cellHeight
                    ScreenshotCard {
                        width: cell.width - root.hub.gap
                        path: cell.path
                        snippet: cell.snippet
                        onClicked: root.hub.select(cell.path)
                    }
                }
            }

            Column {
                objectName: "hubEmpty"
                anchors.centerIn: parent
                width: parent.width
                visible: !root.hub.showsGrid
                spacing: 12
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 86
                    height: 86
                    radius: 43
                    color: Theme.withOpacity(Theme.magenta, 0.13)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: root.hub.emptySymbol
                        pointSize: 34
                        color: Theme.cyan
                    }
                }
                Text {
                    objectName: "hubEmptyTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideMiddle
                    textFormat: Text.PlainText
                    text: root.hub.emptyTitle
                    font: Theme.font(16, Font.DemiBold)
                    color: Theme.withOpacity("white", 0.85)
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: root.hub.emptyLine
                    font: Theme.font(13, Font.Normal)
                    color: Theme.withOpacity("white", 0.48)
                }
                AbstractButton {
                    objectName: "hubEmptyClear"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.hub.showsClear
                    implicitWidth: implicitContentWidth
                    implicitHeight: implicitContentHeight
                    onClicked: root.hub.clearQuery()
                    background: null
                    contentItem: Text {
                        text: L10n.t("Limpar busca")
                        font: Theme.font(12, Font.DemiBold)
                        color: Theme.cyan
                    }
                }
            }
        }
    }

    // The detail pane of the selected screenshot, made afresh for each selection.
    Repeater {
        model: root.hub.selected !== "" ? [root.hub.selected] : []
        delegate: ScreenshotDetail {
            required property string modelData
            objectName: "hubDetail"
            width: root.width
            height: root.height
            path: modelData
            store: root.store
            onClosed: root.hub.closeDetail()
        }
    }
}
