import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// One switch row: symbol, title and explanation, the switch at the trailing edge in the accent
// colour. Flipping it only reports the new value; the caller stores it.
Item {
    id: root

    property string title: ""
    property string detail: ""
    property string icon: ""
    property color tint: SettingsStyle.lilac
    property bool checked: false

    signal toggled(bool on)

    width: parent ? parent.width : 0
    implicitHeight: Math.max(badge.height, texts.implicitHeight, toggle.height) + 34
    // A switch out of reach reads as one.
    opacity: enabled ? 1 : 0.45

    OnboardingSymbol {
        id: badge
        y: 17
        name: root.icon
        color: root.tint
        size: 34
    }

    Column {
        id: texts
        x: badge.width + 12
        y: 17
        width: toggle.x - x - 12
        spacing: 5

        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(13, Font.Medium)
            color: "white"
        }
        Text {
            width: parent.width
            text: root.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: 14
            font: Theme.font(11.5, Font.Normal)
            color: SettingsStyle.secondary
        }
    }

    Switch {
        id: toggle
        objectName: "settingsSwitch"
        x: root.width - width
        y: 17
        padding: 0
        checked: root.checked
        Accessible.name: root.title
        Accessible.description: root.detail
        onToggled: {
            root.toggled(checked)
            // It shows what the caller kept, which may not be what was asked.
            checked = Qt.binding(() => root.checked)
        }

        indicator: Rectangle {
            implicitWidth: 38
            implicitHeight: 22
            radius: 11
            color: toggle.checked ? Theme.accent : Theme.withOpacity("white", 0.16)
            border.width: 1
            border.color: Theme.withOpacity("white", Theme.increasedContrast ? 0.6 : 0.12)

            Rectangle {
                x: toggle.checked ? parent.width - width - 2 : 2
                y: 2
                width: 18
                height: 18
                radius: 9
                color: "white"
                Behavior on x {
                    enabled: Theme.transitions && !Theme.reduceMotion
                    NumberAnimation { duration: 160; easing.type: Easing.OutQuad }
                }
            }
        }
    }
}
