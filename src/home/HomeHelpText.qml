import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// A one-line text of the home that names itself in a tooltip when the pointer rests on it; it
// takes no clicks and no keyboard focus.
AbstractButton {
    id: root

    property string toolTip: text
    property alias textFont: label.font
    property alias textColor: label.color

    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    contentItem: Text {
        id: label
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
    }

    IslandToolTip {
        text: root.toolTip
    }
}
