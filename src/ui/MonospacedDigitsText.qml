pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// A line in the given font whose digits each take the cell of the font's widest digit, so a
// ticking time keeps its width and its place every second; the other characters keep the font's
// own widths.
Row {
    id: root

    property string text
    property font font
    property color color: "white"
    readonly property real digitCell: Theme.digitCell(font)

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Repeater {
        // Each digit on its own, every other run of characters whole.
        model: root.text.match(/[0-9]|[^0-9]+/g) ?? []
        delegate: Text {
            required property string modelData
            readonly property bool digit: modelData.length === 1 && modelData >= "0" && modelData <= "9"
            width: digit ? root.digitCell : implicitWidth
            horizontalAlignment: Text.AlignHCenter
            text: modelData
            textFormat: Text.PlainText
            font: root.font
            color: root.color
            Accessible.ignored: true
        }
    }
}
