pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The island's Pelda tab: the receipt of a drop that failed in part, then the kept files as named
// stacks followed by a grid of loose ones, and the footer; over it all, the drop target, which
// takes no input. Cells are built only as they scroll into view. The menus of the files and the
// stacks are made the first time one opens; the two stack-name prompts sit over everything.
Item {
    id: root

    required property PeldaHost host
    property bool motionSuppressed: false

    readonly property PeldaSectionModel section: PeldaSectionModel {
        host: root.host
        visible: visibility.seen
        reduceMotion: Theme.reduceMotion
        motionSuppressed: root.motionSuppressed
        width: root.width
        height: root.height
    }

    HomeVisibility {
        id: visibility
        anchors.fill: parent
    }

    Item {
        id: list
        anchors.fill: parent
        opacity: root.section.listOpacity
        Accessible.ignored: root.section.dropActive
        Behavior on opacity {
            enabled: Theme.transitions && root.section.motionAllowed
            SpringAnimation { spring: root.section.dropSpringStiffness; damping: root.section.dropSpringDamping }
        }

        PeldaReceipt {
            id: receipt
            width: parent.width
            height: visible ? implicitHeight : 0
            visible: root.section.receiptShown
            text: root.section.receiptText
            motionEnabled: visibility.seen
            onDismissed: root.section.dismissReceipt()
        }

        // Where an export went, or which files it could not copy; its owner keeps it while the
        // island collapses.
        PeldaReceipt {
            id: exportReceipt
            anchors.top: receipt.bottom
            width: parent.width
            height: visible ? implicitHeight : 0
            visible: PeldaExport.receiptShown
            text: PeldaExport.receiptText
            warns: PeldaExport.receiptWarns
            motionEnabled: visibility.seen
            onDismissed: PeldaExport.dismissReceipt()
        }

        PeldaEmptyState {
            anchors.top: exportReceipt.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            visible: root.section.empty
        }

        Item {
            id: header
            anchors.top: exportReceipt.bottom
            width: parent.width
            height: 36
            visible: !root.section.empty
            Accessible.role: Accessible.StaticText
            Accessible.name: title.text

            PeldaFace {
                id: headerFace
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                compact: true
                mouth: 0
                happy: root.section.headerHappy
                tint: OnboardingStyle.lilac
            }
            Text {
                id: title
                anchors.left: headerFace.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t("Seu estoque de ideias.")
                font: Theme.font(12, Font.DemiBold)
                color: "white"
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                visible: x >= title.x + title.width + 4
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "plus"
                    pointSize: 10
                    color: OnboardingStyle.secondary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.t("Cabe mais uma ideia.")
                    font: Theme.font(10, Font.Normal)
                    color: OnboardingStyle.secondary
                }
            }
        }

        ListView {
            id: rows
            objectName: "peldaRows"
            anchors.top: header.bottom
            anchors.bottom: footer.top
            width: parent.width
            visible: !root.section.empty
            clip: true
            spacing: 16
            topMargin: 16
            bottomMargin: 16
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: root.section.rows
            // One row per stack group, the caption or a row of loose cells; only the one its
            // kind asks for is built.
            delegate: Item {
                id: row
                required property var modelData
                readonly property string kind: modelData.kind
                x: 16
                width: rows.width - 32
                height: childrenRect.height

                Repeater {
                    model: row.kind === "stack" ? [row.modelData] : []
                    delegate: PeldaStackGroup {
                        required property var modelData
                        width: row.width
                        group: modelData
                        section: root.section
                        previewable: true
                        onPeekRequested: itemId => PeldaPreview.peek(root.section.store, itemId)
                        onItemMenuRequested: (itemId, cell, at) => root.openItemMenu(itemId, cell, at)
                        onShareRequested: root.section.shareStack(modelData.name)
                        onStackMenuRequested: button => root.openStackMenu(modelData.name, button)
                    }
                }
                Text {
                    visible: row.kind === "caption"
                    height: visible ? implicitHeight : 0
                    text: L10n.t("Soltos").toUpperCase()
                    font: Theme.spacedFont(10, Font.DemiBold, 0.5)
                    color: Theme.withOpacity("white", 0.35)
                }
                Row {
                    spacing: 14
                    Repeater {
                        model: row.kind === "cells" ? row.modelData.items : []
                        delegate: Item {
                            id: slot
                            required property var modelData
                            width: (row.width - (root.section.columns - 1) * 14) / root.section.columns
                            height: cell.implicitHeight
                            PeldaItemCell {
                                id: cell
                                anchors.horizontalCenter: parent.horizontalCenter
                                item: slot.modelData
                                section: root.section
                                previewable: true
                                onPeekRequested: PeldaPreview.peek(root.section.store, slot.modelData.id)
                                onMenuRequested: at => root.openItemMenu(slot.modelData.id, cell, at)
                            }
                        }
                    }
                }
            }
        }

        PeldaFooter {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            visible: !root.section.empty
            section: root.section
        }
    }

    PeldaFeedingZone {
        anchors.fill: parent
        section: root.section
    }

    PeldaPrompts {
        anchors.fill: parent
        section: root.section
    }

    // The menus, made the first time one opens; each remembers what it opened for.
    property string menuItemId
    property string menuStack
    property IslandMenu madeItemMenu: null
    property IslandMenu madeStackMenu: null
    function openItemMenu(itemId: string, cell: Item, at: point) {
        if (!madeItemMenu)
            madeItemMenu = itemMenuComponent.createObject(root) as IslandMenu
        menuItemId = itemId
        madeItemMenu.popup(cell, at, section.itemMenu(itemId))
    }
    function openStackMenu(stack: string, button: Item) {
        if (!madeStackMenu)
            madeStackMenu = stackMenuComponent.createObject(root) as IslandMenu
        menuStack = stack
        madeStackMenu.popup(button, Qt.point(0, button.height), section.stackMenu())
    }
    Component {
        id: itemMenuComponent
        IslandMenu {
            onChosen: action => {
                if (action === "peek")
                    PeldaPreview.peek(root.section.store, root.menuItemId)
                else
                    root.section.chooseItemEntry(root.menuItemId, action)
            }
        }
    }
    Component {
        id: stackMenuComponent
        IslandMenu {
            onChosen: action => {
                if (action === "export")
                    PeldaExport.exportStack(root.section.store, root.menuStack)
                else
                    root.section.chooseStackEntry(root.menuStack, action)
            }
        }
    }

    SetAsideBanner {
        objectName: "setAsideBanner"
        notice: root.section.setAside
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        z: 10
    }
}
