pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The hub's pane over one screenshot: a backdrop over the whole window that closes it on a click,
// and the panel with its header (back, name, status, reveal) over the picture and the side panel,
// or over the annotation editor. The panel never outgrows the window.
Item {
    id: root

    required property string path
    required property ScreenshotsStore store
    readonly property ScreenshotDetailModel detail: ScreenshotDetailModel {
        path: root.path
        store: root.store
        room: Qt.size(root.width, root.height)
    }

    signal closed()

    Component.onCompleted: detail.appear()

    Rectangle {
        objectName: "detailBackdrop"
        anchors.fill: parent
        color: Theme.withOpacity("black", 0.6)
        // Takes the pointer from the cards below as well.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.closed()
        }
    }

    Item {
        id: panel
        objectName: "detailPanel"
        anchors.centerIn: parent
        width: root.detail.panelSize.width
        height: root.detail.panelSize.height

        SoftShadow {
            anchors.fill: parent
            cornerRadius: 22
            radius: 30
            offsetY: 12
            color: Theme.withOpacity("black", 0.5)
        }

        Rectangle {
            anchors.fill: parent
            radius: 22
            color: Qt.rgba(0.08, 0.08, 0.08, 1)
            border.width: 1
            border.color: Theme.withOpacity(Theme.magenta, 0.3)
            // Keeps clicks on the panel from reaching the backdrop.
            MouseArea {
                anchors.fill: parent
            }
        }

        Row {
            id: header
            x: 16
            y: 16
            width: parent.width - 32
            height: 20
            spacing: 12

            AbstractButton {
                objectName: "detailBack"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 20
                implicitHeight: 20
                Accessible.name: L10n.t("Voltar")
                onClicked: root.closed()
                background: null
                contentItem: SymbolIcon {
                    name: "chevron.left"
                    pointSize: 13
                    color: Theme.withOpacity("white", 0.85)
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                // Takes the room left, so that the status and the reveal button sit at the end.
                width: header.width - 20 - 20 - 2 * header.spacing
                       - (status.visible ? status.implicitWidth + header.spacing : 0)
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
                text: root.detail.fileName
                font: Theme.font(13, Font.Medium)
                color: Theme.withOpacity("white", 0.85)
            }
            Text {
                id: status
                objectName: "detailStatus"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.detail.status !== ""
                textFormat: Text.PlainText
                text: root.detail.status
                font: Theme.font(11, Font.DemiBold)
                color: "#30D158"
            }
            AbstractButton {
                objectName: "detailReveal"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 20
                implicitHeight: 20
                Accessible.name: L10n.t("Revelar no Finder")
                onClicked: root.detail.reveal()
                background: null
                contentItem: SymbolIcon {
                    name: "folder"
                    pointSize: 13
                    color: Theme.withOpacity("white", 0.85)
                }
            }
        }

        Rectangle {
            id: divider
            y: header.y + header.height + 16
            width: parent.width
            height: 1
            color: Theme.withOpacity("white", 0.08)
        }

        Item {
            id: body
            anchors.top: divider.bottom
            anchors.bottom: parent.bottom
            width: parent.width

            // The editor, made afresh each time "Anotar" opens it.
            Repeater {
                model: root.detail.annotating ? [root.detail.editor] : []
                delegate: AnnotationEditor {
                    required property AnnotationEditorModel modelData
                    width: body.width
                    height: body.height
                    editor: modelData
                }
            }

            Item {
                anchors.fill: parent
                visible: !root.detail.annotating

                Item {
                    id: preview
                    width: parent.width - side.width - 1
                    height: parent.height

                    Rectangle {
                        anchors.fill: parent
                        color: Theme.withOpacity("black", 0.25)
                    }
                    ScreenshotPreview {
                        id: picture
                        objectName: "detailPicture"
                        anchors.fill: parent
                        anchors.margins: 16
                        detail: root.detail
                        Drag.dragType: Drag.Automatic
                        Drag.supportedActions: Qt.CopyAction
                        Drag.mimeData: root.detail.dragPayload
                        Drag.active: dragArea.drag.active
                        MouseArea {
                            id: dragArea
                            anchors.fill: parent
                            enabled: root.detail.imageLoaded
                            drag.target: dragProxy
                        }
                        // Moves under the pointer while dragging so that the drag can start.
                        Item { id: dragProxy }
                    }
                    BusyIndicator {
                        objectName: "detailPictureSpinner"
                        anchors.centerIn: parent
                        visible: root.detail.readingImage
                        running: visible
                    }
                }

                Rectangle {
                    anchors.left: preview.right
                    width: 1
                    height: parent.height
                    color: Theme.withOpacity("white", 0.08)
                }

                ScreenshotDetailSide {
                    id: side
                    anchors.right: parent.right
                    width: 260
                    height: parent.height
                    detail: root.detail
                }
            }
        }
    }
}
