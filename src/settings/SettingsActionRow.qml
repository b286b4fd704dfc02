import QtQuick
import RodudoVirer

// A row that acts when pressed: a tinted symbol, title and subtitle, and a trailing symbol.
SettingsRowButton {
    id: root

    property string title: ""
    property string subtitle: ""
    property string symbol: ""
    property string trailing: "chevron.right"

    width: parent ? parent.width : 0
    implicitHeight: Math.max(badge.height, texts.implicitHeight) + 28
    Accessible.name: title

    Item {
        anchors.fill: parent
        OnboardingSymbol {
            id: badge
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            color: root.tint
            size: 30
        }
        Column {
            id: texts
            x: badge.x + badge.width + 12
            anchors.verticalCenter: parent.verticalCenter
            width: trailingSymbol.x - x - 12
            spacing: 3

            Text {
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.font(13, Font.DemiBold)
                color: "white"
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.font(11.5, Font.Normal)
                color: SettingsStyle.secondary
            }
        }
        SymbolIcon {
            id: trailingSymbol
            x: parent.width - width - 16
            anchors.verticalCenter: parent.verticalCenter
            name: root.trailing
            color: SettingsStyle.secondary
            pointSize: 11
        }
    }
}
