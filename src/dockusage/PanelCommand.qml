import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// A plain command of the usage card: a symbol (optional) and a short label.
AbstractButton {
    id: root

    property string symbol: ""
    property real opacityOfText: 0.75

    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight + 6
    hoverEnabled: true
    Accessible.name: text

    contentItem: Row {
        spacing: 5
        opacity: root.enabled ? (root.hovered ? 1 : 0.9) : 0.4
        SymbolIcon {
            visible: root.symbol !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol !== "" ? root.symbol : "link"
            pointSize: 11
            color: Theme.withOpacity("white", root.opacityOfText)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: Theme.font(11, Font.Medium)
            color: Theme.withOpacity("white", root.opacityOfText)
        }
    }
}
