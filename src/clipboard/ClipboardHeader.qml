import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The clipboard tab's header: the mascot, the title with the size of the history, and the button
// that opens the full history window when the tab was given a way to open it.
Item {
    id: root

    required property ClipboardSectionModel section

    implicitHeight: Math.max(38, buddy.height, titles.implicitHeight)
    Accessible.role: Accessible.Grouping

    ClipboardBuddy {
        id: buddy
        anchors.verticalCenter: parent.verticalCenter
        copied: root.section.copiedId.length > 0
        delighted: root.section.buddyDelighted
        looking: root.section.hoveringClip
    }

    Column {
        id: titles
        anchors.left: buddy.right
        anchors.leftMargin: 9
        anchors.right: openButton.visible ? openButton.left : parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: L10n.t("Copiou? Tá por aqui.")
            elide: Text.ElideRight
            font: Theme.font(14, Font.DemiBold)
            color: "white"
        }
        Text {
            width: parent.width
            text: root.section.subtitle
            elide: Text.ElideRight
            font: Theme.font(10, Font.Medium)
            color: OnboardingStyle.secondary
        }
    }

    AbstractButton {
        id: openButton
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.section.showsOpenButton
        width: 30
        height: 30
        hoverEnabled: true
        IslandToolTip { text: L10n.t("Abrir histórico completo") }
        Accessible.name: L10n.t("Abrir histórico completo")
        onClicked: root.section.openFullHistory()
        background: Rectangle {
            radius: width / 2
            color: Theme.withOpacity(OnboardingStyle.lilac, 0.1)
        }
        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                name: "arrow.up.right.square"
                pointSize: 13
                color: OnboardingStyle.lilac
            }
        }
    }
}
