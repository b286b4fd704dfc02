pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import RodudoVirer

// The island's ports tab: header with the count and the refresh button, the stop-refusal
// banner, then either the empty state or the list of listening processes.
Item {
    id: root

    required property PortsModel ports

    readonly property PortsSectionModel section: PortsSectionModel { ports: root.ports }
    readonly property bool reduceMotion: Theme.reduceMotion

    Component.onCompleted: section.appear()

    Column {
        id: column
        anchors.fill: parent

        Item {
            id: header
            width: parent.width
            height: 34 + 6 + 8

            // Cyan at the top-leading corner to violet at the bottom-trailing one.
            Shape {
                id: iconTile
                x: 12
                y: 6
                width: 34
                height: 34
                readonly property real radius: 11
                ShapePath {
                    strokeWidth: -1
                    fillGradient: LinearGradient {
                        x1: 0
                        y1: 0
                        x2: iconTile.width
                        y2: iconTile.height
                        GradientStop { position: 0; color: Theme.cyan }
                        GradientStop { position: 1; color: Theme.violet }
                    }
                    startX: iconTile.radius
                    startY: 0
                    PathLine { x: iconTile.width - iconTile.radius; y: 0 }
                    PathArc { x: iconTile.width; y: iconTile.radius; radiusX: iconTile.radius; radiusY: iconTile.radius }
                    PathLine { x: iconTile.width; y: iconTile.height - iconTile.radius }
                    PathArc { x: iconTile.width - iconTile.radius; y: iconTile.height; radiusX: iconTile.radius; radiusY: iconTile.radius }
                    PathLine { x: iconTile.radius; y: iconTile.height }
                    PathArc { x: 0; y: iconTile.height - iconTile.radius; radiusX: iconTile.radius; radiusY: iconTile.radius }
                    PathLine { x: 0; y: iconTile.radius }
                    PathArc { x: iconTile.radius; y: 0; radiusX: iconTile.radius; radiusY: iconTile.radius }
                }
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "network"
                    pointSize: 14
                    color: "white"
                }
            }

            Column {
                anchors.left: iconTile.right
                anchors.leftMargin: 9
                anchors.verticalCenter: iconTile.verticalCenter
                spacing: 2

                Row {
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.t("Portas no radar")
                        font: Theme.font(12, Font.Bold)
                        color: Theme.withOpacity("white", 0.92)
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: countLabel.implicitWidth + 12
                        height: countLabel.implicitHeight + 6
                        radius: height / 2
                        color: Theme.withOpacity("white", 0.1)
                        Text {
                            id: countLabel
                            anchors.centerIn: parent
                            text: root.section.countText
                            font: Theme.font(9, Font.Bold)
                            color: Theme.withOpacity("white", 0.76)
                        }
                    }
                    BusyIndicator {
                        objectName: "scanIndicator"
                        anchors.verticalCenter: parent.verticalCenter
                        palette.dark: Theme.cyan
                        visible: root.section.loading
                        running: visible
                        implicitWidth: 12
                        implicitHeight: 12
                        padding: 0
                    }
                }
                Text {
                    text: L10n.t("Serviços locais, sem mistério.")
                    font: Theme.font(9.5, Font.Normal)
                    color: Theme.withOpacity("white", 0.45)
                }
            }

            AbstractButton {
                id: refreshButton
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: iconTile.verticalCenter
                width: 29
                height: 29
                enabled: !root.section.loading
                onClicked: root.section.refresh()
                IslandToolTip { text: L10n.t("Atualizar") }
                hoverEnabled: true
                background: Rectangle {
                    radius: width / 2
                    color: Theme.withOpacity("white", 0.07)
                }
                contentItem: Item {
                    rotation: root.section.loading && !root.reduceMotion ? 45 : 0
                    Behavior on rotation {
                        enabled: Theme.transitions && !root.reduceMotion
                        NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
                    }
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "arrow.clockwise"
                        pointSize: 11
                        color: root.section.loading ? Theme.cyan : Theme.withOpacity("white", 0.72)
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: banner.visible ? bannerBox.height + 6 : 0
            visible: root.section.errorText.length > 0
            id: banner

            Rectangle {
                id: bannerBox
                x: 12
                width: parent.width - 24
                height: bannerText.implicitHeight + 18
                radius: 10
                color: Theme.withOpacity(Theme.magenta, 0.09)

                SymbolIcon {
                    id: bannerIcon
                    x: 9
                    anchors.verticalCenter: parent.verticalCenter
                    name: "exclamationmark.triangle.fill"
                    pointSize: 10
                    color: Theme.magenta
                }
                Text {
                    id: bannerText
                    anchors.left: bannerIcon.right
                    anchors.leftMargin: 6
                    anchors.right: parent.right
                    anchors.rightMargin: 9
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.section.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.font(10.5, Font.Normal)
                    color: Theme.magenta
                }
            }
        }

        Item {
            width: parent.width
            height: parent.height - header.height - banner.height

            Column {
                anchors.centerIn: parent
                visible: !root.section.showsList
                spacing: 7

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 52
                    height: 52
                    radius: 26
                    color: Theme.withOpacity(root.section.emptyTint, root.section.emptyDiscOpacity)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: root.section.emptySymbol
                        pointSize: 21
                        color: root.section.emptyTint
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.section.emptyTitle
                    font: Theme.font(12, Font.DemiBold)
                    color: Theme.withOpacity("white", 0.82)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.section.emptyLine
                    font: Theme.font(10.5, Font.Normal)
                    color: Theme.withOpacity("white", 0.46)
                }
            }

            Flickable {
                id: list
                anchors.fill: parent
                visible: root.section.showsList
                contentHeight: rows.height + 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: rows
                    x: 10
                    width: list.width - 20
                    spacing: 4

                    Repeater {
                        model: root.section.rows
                        delegate: PortRow {
                            id: portRow
                            required property var modelData
                            width: rows.width
                            row: portRow.modelData
                            section: root.section
                        }
                    }
                    move: Transition {
                        enabled: Theme.transitions && !root.reduceMotion
                        NumberAnimation { properties: "y"; duration: 220; easing.type: Easing.OutCubic }
                    }
                }
            }

            BottomFade {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: list.visible
                fadeHeight: 16
            }
        }
    }
}
