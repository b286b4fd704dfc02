pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// One card of the screenshots hub: the picture over the file name and a line of recognised text.
// Under the pointer it lifts (brighter border, shadow) and offers "Espiar"; a drag carries the
// file out. What a click does is the hub's to say.
Item {
    id: root

    required property string path
    // The store's text for the screenshot, or undefined while it has none.
    property var snippet

    readonly property ScreenshotCardModel card: ScreenshotCardModel {
        path: root.path
        snippet: root.snippet
        hover: pointer.containsMouse
        reduceMotion: Theme.reduceMotion
    }
    signal clicked()

    readonly property bool animates: Theme.transitions && card.hoverDuration > 0

    implicitWidth: 210
    implicitHeight: 128 + texts.implicitHeight

    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    // Read as the press comes, so that a file deleted meanwhile drags nothing.
    Drag.mimeData: pointer.pressed ? root.card.dragPayload() : ({})

    SoftShadow {
        anchors.fill: parent
        cornerRadius: 14
        radius: 12
        offsetY: 6
        color: Theme.withOpacity("black", 0.35)
        opacity: root.card.shadowOpacity / 0.35
        Behavior on opacity {
            enabled: root.animates
            NumberAnimation { duration: root.card.hoverDuration; easing.type: Easing.OutQuad }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.withOpacity("white", 0.065)
        clip: true

        Item {
            id: picture
            width: parent.width
            height: 128

            Rectangle {
                anchors.fill: parent
                color: Theme.withOpacity("white", 0.05)
            }
            Image {
                anchors.fill: parent
                source: root.card.thumbnailSource
                asynchronous: true
                cache: false
                fillMode: Image.PreserveAspectCrop
            }
            Item {
                objectName: "cardPeek"
                anchors.fill: parent
                opacity: root.card.hover ? 1 : 0
                Behavior on opacity {
                    enabled: root.animates
                    NumberAnimation { duration: root.card.hoverDuration; easing.type: Easing.OutQuad }
                }
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0.5; color: "transparent" }
                        GradientStop { position: 1; color: Theme.withOpacity("black", 0.36) }
                    }
                }
                Rectangle {
                    anchors.right: parent.right
                    width: badgeIcon.implicitWidth + 16
                    height: width
                    radius: width / 2
                    color: Theme.withOpacity("black", 0.45)
                    SymbolIcon {
                        id: badgeIcon
                        anchors.centerIn: parent
                        name: "arrow.up.left.and.arrow.down.right"
                        pointSize: 11
                        color: "white"
                    }
                }
                Text {
                    x: 10
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 10
                    text: L10n.t("Espiar")
                    font: Theme.font(11, Font.DemiBold)
                    color: "white"
                }
            }
        }

        Column {
            id: texts
            anchors.top: picture.bottom
            x: 10
            width: parent.width - 20
            topPadding: 10
            bottomPadding: 10
            spacing: 3
            Text {
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.card.fileName
                font: Theme.font(12, Font.Medium)
                color: "white"
            }
            Row {
                objectName: "cardSnippet"
                width: parent.width
                visible: root.card.showsSnippet
                spacing: 4
                SymbolIcon {
                    id: snippetIcon
                    anchors.verticalCenter: parent.verticalCenter
                    name: "text.alignleft"
                    pointSize: 10
                    color: Theme.withOpacity("white", 0.45)
                }
                Text {
                    width: parent.width - snippetIcon.width - 4
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    text: root.card.snippetLine
                    font: Theme.font(10, Font.Normal)
                    color: Theme.withOpacity("white", 0.45)
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "transparent"
        border.color: root.card.borderColor
        border.width: root.card.borderWidth
        Behavior on border.color {
            enabled: root.animates
            ColorAnimation { duration: root.card.hoverDuration; easing.type: Easing.OutQuad }
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        drag.target: dragProxy
        onClicked: root.clicked()
    }
    // Moves under the pointer while dragging so that the drag can start; the card stays put.
    Item { id: dragProxy }
    Binding { root.Drag.active: pointer.drag.active }
}
