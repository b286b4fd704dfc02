pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The snippets mode: the caption (or the passing hint) with the button that saves the last copied
// text, then the saved snippets or the small empty state.
Item {
    id: root

    required property ClipboardSectionModel section

    Item {
        id: header
        width: parent.width
        height: newButton.implicitHeight

        Text {
            anchors.left: parent.left
            anchors.right: newButton.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.section.snippetsTitle
            elide: Text.ElideRight
            font: Theme.spacedFont(10, Font.DemiBold, 0.5)
            color: root.section.snippetHint.length > 0 ? Theme.withOpacity(Theme.magenta, 0.9)
                                                       : Theme.withOpacity("white", 0.35)
        }
        AbstractButton {
            id: newButton
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            hoverEnabled: true
            IslandToolTip { text: L10n.t("Salvar o que você copiou por último como snippet") }
            onClicked: root.section.seedSnippetFromClipboard()
            background: null
            contentItem: Row {
                spacing: 3
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "plus"
                    pointSize: 11
                    color: Theme.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.t("Novo")
                    font: Theme.font(11, Font.Medium)
                    color: Theme.accent
                }
            }
        }
    }

    Item {
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width

        ListView {
            id: list
            anchors.fill: parent
            visible: count > 0
            clip: true
            spacing: 6
            boundsBehavior: Flickable.StopAtBounds
            model: root.section.snippetRows
            bottomMargin: 10
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: snippetRow
                required property var modelData
                readonly property bool copied: modelData.id === root.section.copiedId
                width: list.width
                height: 34 + 16
                radius: 11
                color: Theme.withOpacity("white", 0.05)
                Accessible.role: Accessible.Button
                Accessible.name: modelData.name

                TapHandler {
                    acceptedButtons: Qt.LeftButton
                    onTapped: root.section.copySnippet(snippetRow.modelData.id)
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: eventPoint => root.openSnippetMenu(snippetRow, eventPoint.position, snippetRow.modelData.id)
                }

                Rectangle {
                    id: tile
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34
                    height: 34
                    radius: 8
                    color: Theme.withOpacity(Theme.accent, 0.16)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "doc.text"
                        pointSize: 12
                        color: Theme.accent
                    }
                }
                Column {
                    anchors.left: tile.right
                    anchors.leftMargin: 10
                    anchors.right: indicator.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        width: parent.width
                        text: snippetRow.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.font(12.5, Font.Medium)
                        color: "white"
                    }
                    Text {
                        width: parent.width
                        // One line: the content's own line breaks do not count.
                        text: snippetRow.modelData.content.replace(/\n/g, " ")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.font(10, Font.Normal)
                        color: Theme.withOpacity("white", 0.4)
                    }
                }
                SymbolIcon {
                    id: indicator
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    name: snippetRow.copied ? "checkmark" : "arrow.down.doc"
                    pointSize: 11
                    color: snippetRow.copied ? "#34C759" : Theme.withOpacity("white", 0.3)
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
        EmptyMini {
            anchors.fill: parent
            visible: !list.visible
            symbol: "doc.text"
            text: L10n.t("Salve trechos reutilizáveis — assinatura, template, comando")
        }
    }

    // The snippet menu, made the first time a row asks for it.
    property IslandMenu madeSnippetMenu: null
    property string menuSnippetId
    function openSnippetMenu(row: Item, at: point, id: string) {
        if (!madeSnippetMenu)
            madeSnippetMenu = snippetMenuComponent.createObject(root) as IslandMenu
        menuSnippetId = id
        madeSnippetMenu.popup(row, at, [
            {action: "paste", label: L10n.t("Colar (copiar)")},
            {action: "queue", label: L10n.t("Adicionar à fila")},
            {action: "rename", label: L10n.t("Renomear")},
            {action: "separator"},
            {action: "remove", label: L10n.t("Remover"), destructive: true}
        ])
    }
    Component {
        id: snippetMenuComponent
        IslandMenu {
            onChosen: action => {
                if (action === "paste")
                    root.section.pasteSnippet(root.menuSnippetId)
                else if (action === "queue")
                    root.section.queueSnippet(root.menuSnippetId)
                else if (action === "rename")
                    root.section.startRename(root.menuSnippetId)
                else if (action === "remove")
                    root.section.removeSnippet(root.menuSnippetId)
            }
        }
    }
}
