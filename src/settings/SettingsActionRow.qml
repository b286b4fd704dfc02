import QtQuick
import RodudoVirer

// A row that does something elsewhere: symbol, title and explanation, a trailing chevron (or the
// symbol the page picks, such as an outgoing arrow) in the row's tint.
SettingsRowButton {
    id: root

    property string title: ""
    property string detail: ""
    property string symbol: ""
    property string trailing: "chevron.right"

    padding: 17
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    Accessible.name: title
    Accessible.description: detail

    Item {
        id: content
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        implicitHeight: Math.max(badge.height, texts.implicitHeight)

        OnboardingSymbol {
            id: badge
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            color: root.tint
            size: 36
        }
        Column {
            id: texts
            x: badge.width + 13
            width: chevron.x - x - 13
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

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
                text: root.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: 14
                font: Theme.font(11.5, Font.Normal)
                color: SettingsStyle.secondary
            }
        }
        SymbolIcon {
            id: chevron
            objectName: "trailing"
            x: parent.width - width
            anchors.verticalCenter: parent.verticalCenter
            name: root.trailing
            color: root.tint
            pointSize: 11
        }
    }
}
