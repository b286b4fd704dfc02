pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The notes window's left column: the mascot, the title, the count and the new-note button, the
// search, the folders, a hairline, then the list of notes or a word on why it is empty.
Rectangle {
    id: root

    required property NotesWindowModel model

    color: model.sidebarFill

    Column {
        id: top
        width: parent.width

        Column {
            x: 15
            width: parent.width - 30
            topPadding: 20
            bottomPadding: 14
            spacing: 13

            Item {
                width: parent.width
                height: Math.max(buddy.height, titles.implicitHeight, newNote.height)

                WindowNoteBuddy {
                    id: buddy
                    anchors.verticalCenter: parent.verticalCenter
                    small: true
                }
                Column {
                    id: titles
                    anchors.left: buddy.right
                    anchors.leftMargin: 11
                    anchors.right: newNote.left
                    anchors.rightMargin: 11
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Text {
                        width: parent.width
                        text: L10n.t("Seu caderno de ideias")
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font: Theme.font(17, Font.Bold)
                        color: "white"
                    }
                    Text {
                        objectName: "headerCount"
                        width: parent.width
                        text: root.model.headerCount
                        elide: Text.ElideRight
                        font: Theme.font(10, Font.Medium)
                        color: Theme.withOpacity("white", 0.44)
                    }
                }
                NoteCreateButton {
                    id: newNote
                    objectName: "newNote"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    hoverEnabled: true
                    IslandToolTip { text: L10n.t("Nova nota") }
                    Accessible.name: L10n.t("Nova nota")
                    onClicked: root.model.newNote()
                    background: Rectangle {
                        radius: width / 2
                        color: OnboardingStyle.mint
                    }
                    contentItem: Item {
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: "plus"
                            pointSize: 13
                            color: "black"
                        }
                    }
                }
            }

            Rectangle {
                id: search
                width: parent.width
                height: Math.max(searchField.implicitHeight, 14) + 18
                radius: 11
                color: Theme.withOpacity("white", 0.055)
                border.width: 1
                border.color: root.model.searchFocused ? Theme.withOpacity(OnboardingStyle.lilac, 0.55)
                                                       : Theme.withOpacity("white", 0.07)
                Behavior on border.color {
                    enabled: Theme.transitions && root.model.searchFocusAnimation > 0
                    ColorAnimation { duration: root.model.searchFocusAnimation; easing.type: Easing.OutQuad }
                }

                SymbolIcon {
                    id: glass
                    x: 11
                    anchors.verticalCenter: parent.verticalCenter
                    name: "magnifyingglass"
                    pointSize: 11
                    color: OnboardingStyle.lilac
                }
                TextField {
                    id: searchField
                    objectName: "search"
                    anchors.left: glass.right
                    anchors.leftMargin: 6
                    anchors.right: clearSearch.visible ? clearSearch.left : parent.right
                    anchors.rightMargin: clearSearch.visible ? 6 : 11
                    anchors.verticalCenter: parent.verticalCenter
                    padding: 0
                    background: null
                    placeholderText: L10n.t("Buscar notas…")
                    placeholderTextColor: Theme.withOpacity("white", 0.35)
                    color: "white"
                    font: Theme.font(12, Font.Normal)
                    text: root.model.query
                    onTextEdited: root.model.query = text
                    onActiveFocusChanged: root.model.searchFocused = activeFocus
                    Connections {
                        target: root.model
                        function onSearchFocusedChanged() {
                            if (root.model.searchFocused && !searchField.activeFocus)
                                searchField.forceActiveFocus()
                        }
                    }
                }
                AbstractButton {
                    id: clearSearch
                    anchors.right: parent.right
                    anchors.rightMargin: 11
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.query.length > 0
                    width: 14
                    height: 14
                    Accessible.name: L10n.t("Limpar busca")
                    onClicked: root.model.query = ""
                    background: null
                    contentItem: SymbolIcon {
                        name: "xmark.circle.fill"
                        pointSize: 11
                        color: Theme.withOpacity("white", 0.42)
                    }
                }
            }
        }

        NoteFolderStrip {
            x: 15
            width: parent.width - 30
            topPadding: 12
            bottomPadding: 13
            model: root.model
            onChipMenuRequested: (chip, at, folder) => {
                const entries = root.model.chipMenu(folder)
                if (entries.length > 0)
                    root.menu().popup(chip, at, entries)
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: root.model.hairline
        }
    }

    ListView {
        id: list
        objectName: "noteList"
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: count > 0
        clip: true
        spacing: 5
        topMargin: 10
        bottomMargin: 10
        boundsBehavior: Flickable.StopAtBounds
        model: root.model.rows
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: NoteRow {
            id: row
            required property var modelData
            x: 10
            width: list.width - 20
            row: modelData
            selected: modelData.id === root.model.selected
            onClicked: root.model.openNote(modelData.id)
            onMenuRequested: at => root.menu().popup(row, at, root.model.rowMenu(modelData.id))
        }
    }

    Column {
        objectName: "emptyList"
        anchors.top: top.bottom
        anchors.topMargin: 32
        x: 12
        width: parent.width - 24
        visible: list.count === 0
        spacing: 8
        WindowNoteBuddy {
            anchors.horizontalCenter: parent.horizontalCenter
            small: true
        }
        Text {
            objectName: "emptyMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.model.emptyMessage
            font: Theme.font(12, Font.DemiBold)
            color: Theme.withOpacity("white", 0.72)
        }
        Text {
            width: parent.width
            visible: !root.model.emptyOffersNewNote
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.model.emptyHint
            font: Theme.font(10, Font.Normal)
            color: Theme.withOpacity("white", 0.4)
        }
        AbstractButton {
            objectName: "writeFirst"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.model.emptyOffersNewNote
            onClicked: root.model.newNote()
            Accessible.name: root.model.emptyHint
            background: null
            contentItem: Text {
                text: root.model.emptyHint
                font: Theme.font(11, Font.DemiBold)
                color: OnboardingStyle.mint
            }
        }
    }

    // The menus of the rows and the chips, made the first time one is asked for.
    property IslandMenu madeMenu: null
    function menu(): IslandMenu {
        if (!madeMenu)
            madeMenu = menuComponent.createObject(root.Window.contentItem) as IslandMenu
        return madeMenu
    }
    Component {
        id: menuComponent
        IslandMenu {
            onChosen: action => root.model.choose(action)
        }
    }
}
