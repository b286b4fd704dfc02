import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One clip of the history: its preview (colour swatch, picture or kind tile), title and detail
// line, and the pin and copy controls, or the green check while it was just copied. A click
// anywhere copies it; a right click asks for its menu.
Rectangle {
    id: root

    // A row of ClipboardSectionModel.list: the card and its age text.
    required property var row
    required property string age
    // False while the card is kept ready beside the list's viewport, out of sight.
    property bool inSight: true
    property ClipboardStore store
    property bool copied: false
    property bool hover: false

    signal copyClicked()
    signal pinClicked()
    signal hoverReported(bool hovering)
    // A right click at `at`, in the card's coordinates.
    signal menuRequested(point at)

    readonly property color tint: row.tint
    readonly property bool showsPicture: row.isImage && thumbnail.hasImage

    implicitHeight: Math.max(34, texts.implicitHeight) + 16
    radius: 11
    color: copied ? Theme.withOpacity(OnboardingStyle.mint, 0.17)
                  : Theme.withOpacity(tint, hover ? 0.12 : 0.055)
    border.width: 1
    border.color: copied ? Theme.withOpacity(OnboardingStyle.mint, 0.55)
                         : row.pinned ? Theme.withOpacity(tint, 0.45)
                                      : Theme.withOpacity(tint, hover ? 0.3 : 0.09)
    Accessible.role: Accessible.Button
    Accessible.name: row.title

    Behavior on color {
        enabled: Theme.transitions && !Theme.reduceMotion
        ColorAnimation { duration: 140; easing.type: Easing.OutQuad }
    }

    HoverHandler {
        onHoveredChanged: {
            root.hover = hovered
            root.hoverReported(hovered)
        }
    }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: root.copyClicked()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => root.menuRequested(eventPoint.position)
    }

    Item {
        id: preview
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: root.showsPicture ? 46 : 34
        height: 34

        Rectangle {
            anchors.fill: parent
            visible: root.row.colorCode
            radius: 8
            color: root.tint
            border.width: 1
            border.color: Theme.withOpacity("white", 0.2)
        }
        ClipThumbnail {
            id: thumbnail
            anchors.fill: parent
            visible: root.showsPicture
            store: root.row.isImage ? root.store : null
            clipId: root.row.id
        }
        Rectangle {
            anchors.fill: parent
            visible: !root.row.colorCode && !root.showsPicture
            radius: 8
            color: Theme.withOpacity(root.tint, 0.16)
            SymbolIcon {
                anchors.centerIn: parent
                name: root.row.tileSymbol
                pointSize: 13
                color: root.tint
            }
        }
    }

    Column {
        id: texts
        anchors.left: preview.right
        anchors.leftMargin: 10
        anchors.right: trailing.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: root.row.title
            textFormat: Text.PlainText
            wrapMode: root.row.titleLines === 1 ? Text.NoWrap : Text.Wrap
            maximumLineCount: root.row.titleLines > 0 ? root.row.titleLines : 1000
            elide: Text.ElideRight
            font: root.row.titleMonospaced ? Theme.monospacedFont(12.5, root.row.titleWeight)
                                           : Theme.font(12.5, root.row.titleWeight)
            color: "white"
        }
        Row {
            width: parent.width
            spacing: 5
            Text {
                id: detail
                visible: text.length > 0
                width: Math.min(implicitWidth, parent.width - age.implicitWidth - 5)
                text: root.row.detail
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font: Theme.font(10, Font.Normal)
                color: Theme.withOpacity("white", 0.4)
            }
            Text {
                id: age
                objectName: "age"
                // Out of sight the label keeps what it said: one moving where nobody sees it
                // would still cost a frame of the whole view.
                Binding on text {
                    value: root.age
                    when: root.inSight
                    restoreMode: Binding.RestoreNone
                }
                font: Theme.font(10, Font.Normal)
                color: Theme.withOpacity("white", 0.3)
            }
        }
    }

    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: root.copied ? copiedMark.width : controls.width
        height: Math.max(copiedMark.height, controls.height)

        Row {
            id: copiedMark
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.copied
            scale: root.copied ? 1 : 0.01
            Behavior on scale {
                enabled: Theme.transitions && !Theme.reduceMotion
                NumberAnimation { duration: 160; easing.type: Easing.OutBack }
            }
            Accessible.role: Accessible.StaticText
            Accessible.name: L10n.t("Copiado")
            SymbolIcon {
                name: "checkmark"
                pointSize: 12
                color: "#34C759"
            }
        }

        Row {
            id: controls
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.copied
            spacing: 8

            AbstractButton {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                Accessible.name: root.row.pinLabel
                onClicked: root.pinClicked()
                background: null
                contentItem: SymbolIcon {
                    name: root.row.pinSymbol
                    pointSize: 11
                    rotation: root.row.pinned ? 0 : 40
                    color: root.row.pinned ? root.tint : Theme.withOpacity("white", root.hover ? 0.5 : 0.2)
                }
            }
            // Its room is kept while it is hidden, so that the pin stays where the pointer aims.
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: copyButton.implicitWidth
                height: copyButton.implicitHeight

                AbstractButton {
                    id: copyButton
                    visible: root.hover
                    hoverEnabled: true
                    horizontalPadding: 7
                    verticalPadding: 5
                    IslandToolTip { text: L10n.t("Copiar") }
                    onClicked: root.copyClicked()
                    background: Rectangle {
                        radius: height / 2
                        color: Theme.withOpacity(OnboardingStyle.mint, 0.1)
                    }
                    contentItem: Row {
                        spacing: 3
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.t("Copiar")
                            font: Theme.font(9, Font.DemiBold)
                            color: OnboardingStyle.mint
                        }
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "arrow.down.doc"
                            pointSize: 9
                            color: OnboardingStyle.mint
                        }
                    }
                }
            }
        }
    }
}
