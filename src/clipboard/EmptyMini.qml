import QtQuick
import RodudoVirer

// The small empty state of the snippets and queue modes: a lilac tile with a symbol over a
// centred line of text.
Item {
    id: root

    property string symbol: "doc.text"
    property string text: ""

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 9

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 44
            radius: 14
            color: Theme.withOpacity(OnboardingStyle.lilac, 0.13)
            SymbolIcon {
                anchors.centerIn: parent
                name: root.symbol
                pointSize: 19
                color: Theme.withOpacity(OnboardingStyle.lilac, 0.8)
            }
        }
        Text {
            width: parent.width
            text: root.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: Theme.font(11.5, Font.Medium)
            color: Theme.withOpacity("white", 0.62)
        }
    }
}
