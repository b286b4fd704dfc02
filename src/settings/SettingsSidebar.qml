pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// The brand, the pages in their two groups, the footer and the quit row. Compact, it keeps
// only the symbols, centred in the narrow column.
Rectangle {
    id: root

    required property SettingsWindowModel model
    required property StandaloneWindowOwner owner
    required property bool compact
    readonly property var page: model.page

    color: Theme.withOpacity("black", 0.18)

    Row {
        id: brand
        x: root.compact ? 21 : 20
        y: 28
        spacing: 10

        OnboardingSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "square.stack.3d.up.fill"
            color: OnboardingStyle.lilac
            size: 34
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.compact
            spacing: 3

            Text {
                objectName: "brandText"
                text: "tesmar pelda"
                textFormat: Text.PlainText
                font: Theme.font(16, Font.Bold)
                color: "white"
            }
            Text {
                text: L10n.t("CONFIGURAÇÕES")
                textFormat: Text.PlainText
                font: Theme.spacedFont(8.5, Font.DemiBold, 1.5)
                color: SettingsStyle.secondary
            }
        }
    }

    Flickable {
        id: list
        x: 12
        y: brand.y + brand.height + (root.compact ? 24 : 30)
        width: root.width - 24
        height: footer.y - y
        contentHeight: rows.height + 4
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // The selection slides from the old row to the new one.
        Rectangle {
            readonly property Item selectedRow: rows.rowOf(root.model.section)
            y: selectedRow ? rows.y + selectedRow.y : 0
            width: list.width
            height: selectedRow ? selectedRow.height : 0
            visible: selectedRow !== null
            radius: 15
            color: Theme.withOpacity(root.page.accent, 0.13)
            border.width: 1
            border.color: Theme.withOpacity(root.page.accent, 0.35)

            Behavior on y {
                enabled: Theme.transitions && !Theme.reduceMotion && root.model.windowActive
                NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
            }
        }

        Column {
            id: rows
            y: 2
            width: list.width
            spacing: 6

            function rowOf(section: string): Item {
                for (let i = 0; i < children.length; ++i) {
                    const row = children[i] as SettingsNavRow
                    if (row && row.page.section === section)
                        return row
                }
                return null
            }

            Text {
                objectName: "groupLabel"
                visible: !root.compact
                leftPadding: 12
                bottomPadding: 8
                text: L10n.t("NO SEU RITMO")
                textFormat: Text.PlainText
                font: Theme.spacedFont(9, Font.Medium, 1.4)
                color: SettingsStyle.secondary
            }
            Repeater {
                model: root.model.firstGroup
                SettingsNavRow {
                    required property var modelData
                    page: modelData
                    model: root.model
                    compact: root.compact
                    sidebar: root
                    width: rows.width
                }
            }
            Item {
                visible: root.compact
                width: 1
                height: 12
            }
            Text {
                objectName: "groupLabel"
                visible: !root.compact
                leftPadding: 12
                topPadding: 20
                bottomPadding: 8
                text: L10n.t("SEU ESPAÇO")
                textFormat: Text.PlainText
                font: Theme.spacedFont(9, Font.Medium, 1.4)
                color: SettingsStyle.secondary
            }
            Repeater {
                model: root.model.secondGroup
                SettingsNavRow {
                    required property var modelData
                    page: modelData
                    model: root.model
                    compact: root.compact
                    sidebar: root
                    width: rows.width
                }
            }
        }
    }

    Column {
        id: footer
        objectName: "sidebarFooter"
        x: 18
        y: quit.y - (root.compact ? 0 : height + 18)
        width: root.width - 36
        visible: !root.compact
        spacing: 7

        Text {
            width: parent.width
            text: L10n.t("Seu Mac. Seu ritmo.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(14, Font.DemiBold)
            color: SettingsStyle.lilac
        }
        Text {
            text: root.model.versionLine
            textFormat: Text.PlainText
            font: Theme.monospacedFont(10.5, Font.Normal)
            color: SettingsStyle.secondary
        }
    }

    SettingsRowButton {
        id: quit
        objectName: "quitButton"
        x: 12
        y: root.height - height - 18
        width: root.width - 24
        tint: SettingsStyle.rose
        topPadding: 12
        bottomPadding: 12
        leftPadding: root.compact ? 0 : 12
        rightPadding: root.compact ? 0 : 12
        Accessible.name: L10n.t("Sair do Tesmar Pelda")
        onClicked: root.owner.quit()

        IslandToolTip {
            text: L10n.t("Sair do Tesmar Pelda")
            opensBeside: root
        }

        contentItem: Item {
            implicitHeight: 16

            Row {
                anchors.horizontalCenter: root.compact ? parent.horizontalCenter : undefined
                spacing: 10

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "power"
                    color: SettingsStyle.secondary
                    pointSize: 12
                }
                Text {
                    objectName: "quitText"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.compact
                    text: L10n.t("Sair do Tesmar Pelda")
                    textFormat: Text.PlainText
                    font: Theme.font(11.5, Font.Medium)
                    color: SettingsStyle.secondary
                }
            }
        }
    }
}
