pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The menu bar of a standalone window, in the program's dark look: the application menu and the
// edit menu. A title opens its menu under it, whole inside the window; while one is open, the
// pointer moving onto the other title opens that one instead, as do Right and Left. Nothing here
// takes the focus, so the edit entries act on the text field that has it. The menus are made the
// first time one opens.
Rectangle {
    id: root

    required property StandaloneWindowOwner owner
    // The index of the open menu; -1 while none is.
    readonly property int openIndex: made && made.opened ? made.index : -1

    implicitHeight: owner ? owner.menuBarHeight : 0
    color: "#161618"

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.withOpacity("white", 0.08)
    }

    Row {
        x: 6
        height: parent.height

        Repeater {
            id: titles
            model: StandaloneMenus.menus
            delegate: AbstractButton {
                id: title

                required property var modelData
                required property int index

                height: root.height
                implicitWidth: implicitContentWidth + 20
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                Accessible.role: Accessible.MenuItem
                Accessible.name: modelData.title

                background: Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: 3
                    anchors.bottomMargin: 3
                    radius: 5
                    color: root.openIndex === title.index ? Theme.withOpacity(OnboardingStyle.lilac, 0.3)
                         : title.hovered ? Theme.withOpacity("white", 0.08) : "transparent"
                }
                contentItem: Text {
                    text: title.modelData.title
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.font(12.5, title.index === 0 ? Font.Bold : Font.Normal)
                    color: "white"
                }

                onPressed: {
                    if (root.openIndex === title.index)
                        root.made.close()
                    else
                        root.menu().openUnder(title.index, title)
                }
                onHoveredChanged: {
                    if (hovered && root.openIndex >= 0 && root.openIndex !== title.index)
                        root.menu().openUnder(title.index, title)
                }
            }
        }
    }

    property StandaloneMenu made: null
    function menu(): StandaloneMenu {
        if (!made)
            made = menuComponent.createObject(root) as StandaloneMenu
        return made
    }

    Component {
        id: menuComponent
        StandaloneMenu {
            id: menu
            owner: root.owner
            // The menu beside the open one, its first line highlighted as the keys reached it.
            onBesideAsked: step => {
                const next = (menu.index + step + titles.count) % titles.count
                menu.openUnder(next, titles.itemAt(next))
                menu.highlight.step(1)
            }
        }
    }
}
