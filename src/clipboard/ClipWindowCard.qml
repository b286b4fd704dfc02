import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One clip of the clipboard window: a header row (kind, age, pin) over the clip's swatch, link,
// picture or text. A click copies the clip; a right click asks for its menu. No hover effect.
Rectangle {
    id: root

    // A card of ClipboardWindowModel.columns.
    required property var card
    // The card's age as the clock moves it.
    required property string age
    // False while the card is kept ready beside the window's viewport, out of sight.
    property bool inSight: true
    property ClipboardStore store
    property bool copied: false
    property color copiedFill

    signal copyClicked()
    signal pinClicked()
    signal menuRequested()

    implicitHeight: body.implicitHeight + 28
    radius: 16
    color: copied ? copiedFill : card.fill
    border.width: 1
    border.color: card.border
    Accessible.role: Accessible.Button
    Accessible.name: card.title || card.text

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: root.copyClicked()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.menuRequested()
    }

    Column {
        id: body
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 10

        Row {
            width: parent.width
            spacing: 6

            SymbolIcon {
                id: kind
                anchors.verticalCenter: parent.verticalCenter
                name: root.card.kindSymbol
                pointSize: 10
                color: root.card.tint
            }
            Text {
                id: age
                objectName: "age"
                anchors.verticalCenter: parent.verticalCenter
                // Out of sight the label keeps what it said: one moving where nobody sees it
                // would still cost a frame of the whole window.
                Binding on text {
                    value: root.age
                    when: root.inSight
                    restoreMode: Binding.RestoreNone
                }
                font: Theme.font(10, Font.Medium)
                color: Theme.withOpacity("white", 0.4)
            }
            Item {
                width: parent.width - kind.width - age.width - pin.width - 3 * parent.spacing
                height: 1
            }
            AbstractButton {
                id: pin
                objectName: "pin"
                focusPolicy: Qt.NoFocus
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 18
                implicitHeight: 18
                Accessible.name: root.card.pinLabel
                onClicked: root.pinClicked()
                contentItem: SymbolIcon {
                    name: root.card.pinSymbol
                    pointSize: 11
                    rotation: root.card.pinRotation
                    color: root.card.pinColor
                }
            }
        }

        Rectangle {
            visible: root.card.content === "swatch"
            width: parent.width
            height: visible ? 54 : 0
            radius: 10
            color: root.card.swatch
            border.width: 1
            border.color: Theme.withOpacity("white", 0.2)
        }
        Text {
            objectName: "title"
            visible: root.card.content === "swatch" || root.card.content === "link"
            width: parent.width
            text: root.card.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: root.card.content === "swatch" ? Theme.monospacedFont(13, Font.DemiBold) : Theme.font(14, Font.DemiBold)
            color: "white"
        }
        ClipThumbnail {
            id: thumbnail
            visible: root.card.content === "image" && !thumbnail.failed
            width: parent.width
            height: visible ? 96 : 0
            radius: 10
            store: root.card.content === "image" ? root.store : null
            clipId: root.card.id
        }
        Text {
            objectName: "body"
            visible: root.card.content === "text" || root.card.content === "link" || thumbnail.failed
            width: parent.width
            text: root.card.content === "image" ? "" : root.card.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: root.card.lines
            font: Theme.font(root.card.content === "link" ? 11 : 13, Font.Normal)
            color: Theme.withOpacity("white", root.card.content === "link" ? 0.5 : 0.92)
        }
    }
}
