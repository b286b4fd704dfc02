import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One line of an island menu: a label, or a thin rule for a separator.
AbstractButton {
    id: root

    // {action, label} with optional enabled (true), destructive (false), checked (false: the choice
    // in force is marked) and items (a submenu).
    required property var entry
    readonly property bool isSeparator: entry.action === "separator"
    readonly property bool opensSubmenu: entry.items !== undefined
    // Its arrow points where the submenu opens.
    property bool submenuOpensLeft: false
    // Its place among the menu's entries.
    property int index: -1
    // The line the pointer or the keys are on.
    property bool highlighted: false

    implicitWidth: 190
    implicitHeight: isSeparator ? 9 : 24
    enabled: !isSeparator && (entry.enabled ?? true)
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
            width: parent.width - 30
            anchors.verticalCenter: parent.verticalCenter
            text: root.entry.label ?? ""
            elide: Text.ElideRight
            font: Theme.font(12, Font.Normal)
            color: !root.enabled ? Theme.withOpacity("white", 0.3)
                                 : (root.entry.destructive ?? false) ? "#FF453A" : "white"
        }
        SymbolIcon {
            visible: !root.isSeparator && (root.entry.checked ?? false)
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark"
            pointSize: 9
            color: "white"
        }
        SymbolIcon {
            visible: root.opensSubmenu
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            name: root.submenuOpensLeft ? "chevron.left" : "chevron.right"
            pointSize: 9
            color: Theme.withOpacity("white", 0.6)
        }
    }
}
