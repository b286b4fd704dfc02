import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// A one-line text of the home that names itself in a tooltip when the pointer rests on it; it
// takes no clicks and no keyboard focus.
AbstractButton {
    id: root

    property string toolTip: text
    property font textFont
    property color textColor: "white"

    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    contentItem: Text {
        text: root.text
        font: root.textFont
        color: root.textColor
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
    }

    IslandToolTip {
        text: root.toolTip
    }
}
