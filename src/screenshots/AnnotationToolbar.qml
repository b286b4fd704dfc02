pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import RodudoVirer

// The annotation editor's toolbar: the five tools, the five colours, then Undo, Clear, Copy, Save
// and Close. It has no keyboard shortcuts.
RowLayout {
    id: root

    required property AnnotationEditorModel editor

    spacing: 10

    component Divider: Rectangle {
        implicitWidth: 1
        implicitHeight: 20
        color: Theme.withOpacity("white", 0.12)
    }

    // A button's symbol and title; the title is elided when the button is narrower than both.
    component LabelFace: Item {
        id: face

        required property string symbol
        required property string title
        required property bool prominent

        // Whole pixels: the row lays its buttons out in whole pixels, and a width rounded down
        // would elide a title that has room beside it.
        implicitWidth: Math.ceil(icon.implicitWidth + label.anchors.leftMargin + label.implicitWidth)
        implicitHeight: Math.max(icon.implicitHeight, label.implicitHeight)
        clip: true
        SymbolIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            name: face.symbol
            pointSize: 11
            color: face.prominent ? "black" : Theme.withOpacity("white", 0.8)
        }
        Text {
            id: label
            anchors.left: icon.right
            anchors.leftMargin: face.prominent ? 6 : 5
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: face.title
            font: Theme.font(12, face.prominent ? Font.DemiBold : Font.Medium)
            color: face.prominent ? "black" : Theme.withOpacity("white", 0.8)
        }
    }

    component LabelButton: AbstractButton {
        id: labelButton

        required property string symbol
        required property string title
        property bool prominent: false
        // Kept whole when room is short: Save and Close say what they do, the others go first.
        property bool keepsTitle: false

        leftPadding: prominent ? 12 : 10
        rightPadding: leftPadding
        topPadding: prominent ? 7 : 6
        bottomPadding: topPadding
        opacity: enabled ? 1 : 0.4
        Accessible.name: title
        // Short of room, the title is shortened before the symbol goes: the button shrinks down
        // to its symbol, and the flexible space before the actions gives way first.
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        // The symbol is about as wide as the content is high.
        Layout.minimumWidth: keepsTitle ? implicitWidth : leftPadding + implicitContentHeight + rightPadding
        contentItem: LabelFace {
            symbol: labelButton.symbol
            title: labelButton.title
            prominent: labelButton.prominent
        }
        background: Rectangle {
            radius: labelButton.prominent ? height / 2 : 8
            color: Theme.withOpacity("white", 0.06)
            gradient: labelButton.prominent ? brand : null
        }
    }

    Gradient {
        id: brand
        orientation: Gradient.Horizontal
        GradientStop { position: Theme.brandStops[0].position; color: Theme.brandStops[0].color }
        GradientStop { position: Theme.brandStops[1].position; color: Theme.brandStops[1].color }
    }

    Repeater {
        model: root.editor.tools

        AbstractButton {
            id: toolButton

            required property var modelData
            readonly property bool selected: root.editor.tool === modelData.kind

            objectName: "tool-" + modelData.kind
            implicitWidth: 30
            implicitHeight: 26
            Accessible.name: modelData.label
            IslandToolTip { text: toolButton.modelData.label }
            onClicked: root.editor.tool = modelData.kind
            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    name: toolButton.modelData.symbol
                    pointSize: 13
                    color: toolButton.selected ? "black" : Theme.withOpacity("white", 0.8)
                }
            }
            background: Rectangle {
                radius: 8
                color: Theme.withOpacity("white", 0.07)
                gradient: toolButton.selected ? brand : null
            }
        }
    }

    Divider {}

    Repeater {
        model: root.editor.palette

        AbstractButton {
            id: swatch

            required property color modelData
            required property int index
            readonly property bool selected: Qt.colorEqual(root.editor.color, modelData)

            objectName: "swatch-" + index
            implicitWidth: 18
            implicitHeight: 18
            onClicked: root.editor.color = modelData
            background: Rectangle {
                radius: 9
                color: swatch.modelData
                border.width: swatch.selected ? 2 : 1
                border.color: Theme.withOpacity("white", swatch.selected ? 0.9 : 0.2)
            }
        }
    }

    // The flexible space before the actions.
    Item {
        Layout.fillWidth: true
    }

    LabelButton {
        objectName: "undo"
        symbol: "arrow.uturn.backward"
        title: L10n.t("Desfazer")
        enabled: root.editor.hasMarks
        onClicked: root.editor.undo()
    }
    LabelButton {
        objectName: "clear"
        symbol: "trash"
        title: L10n.t("Limpar")
        enabled: root.editor.hasMarks
        onClicked: root.editor.clear()
    }
    Divider {}
    LabelButton {
        objectName: "copy"
        symbol: "doc.on.doc"
        title: L10n.t("Copiar")
        onClicked: root.editor.copy()
    }
    LabelButton {
        objectName: "save"
        symbol: "square.and.arrow.down"
        title: L10n.t("Salvar")
        prominent: true
        keepsTitle: true
        onClicked: root.editor.save()
    }
    LabelButton {
        objectName: "close"
        symbol: "xmark"
        title: L10n.t("Fechar")
        keepsTitle: true
        onClicked: root.editor.close()
    }
}
