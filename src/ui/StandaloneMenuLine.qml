import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One line of a window's menu: its label and, right of it, its key equivalent; or a thin rule for
// a separator. It never takes the focus: the edit entries act on the text field that has it.
AbstractButton {
    id: root

    // {action, label, shortcut, enabled}
    required property var entry
    // The line the pointer or the keys are on.
    property bool highlighted: false
    readonly property bool isSeparator: entry.action === "separator"

    implicitWidth: 220
    implicitHeight: isSeparator ? 9 : 24
    enabled: !isSeparator && (entry.enabled ?? true)
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    Accessible.name: entry.label ?? ""

    background: Rectangle {
        radius: 5
        visible: !root.isSeparator
        color: root.highlighted && root.enabled ? Theme.withOpacity(OnboardingStyle.lilac, 0.3) : "transparent"
    }
    contentItem: Item {
        Rectangle {
            visible: root.isSeparator
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 1
            color: Theme.withOpacity("white", 0.12)
        }
        Text {
            visible: !root.isSeparator
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            text: root.entry.label ?? ""
            textFormat: Text.PlainText
            font: Theme.font(12.5, Font.Normal)
            color: root.enabled ? "white" : Theme.withOpacity("white", 0.3)
        }
        Text {
            visible: !root.isSeparator
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: root.entry.shortcut ?? ""
            textFormat: Text.PlainText
            font: Theme.font(12.5, Font.Normal)
            color: Theme.withOpacity("white", root.enabled ? 0.5 : 0.25)
        }
    }
}
