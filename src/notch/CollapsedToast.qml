import QtQuick
import RodudoVirer

// The collapsed island's notice: a symbol (or, for a drop onto the Pelda that kept every file,
// the swallowing Pelda mascot) left of the notch, the text right of it, nothing under the camera.
// A text too long for the widest pill goes on over a second line, which the pill's height holds.
// A click is the island's own tap; the pill handles none.
Item {
    id: root

    required property string icon
    required property string text
    required property color tint
    // Width of the empty middle: the notch.
    required property real notchGap
    // The notice reports a drop onto the Pelda: its identity and how many files failed.
    property bool hasDrop: false
    property string dropId: ""
    property int dropFailed: 0
    // The Pelda's swallowing mascot, shown afresh for each drop.
    property Component peldaBite: null

    readonly property bool showsPeldaBite: CollapsedPills.showsPeldaBite(hasDrop, dropFailed)
    readonly property real sideWidth: Math.max(0, (width - notchGap) / 2)

    Item {
        id: leading
        width: root.sideWidth
        height: root.height

        SymbolIcon {
            visible: !root.showsPeldaBite
            x: 17
            anchors.verticalCenter: parent.verticalCenter
            name: root.icon
            color: root.tint
            pointSize: 13
        }

        Loader {
            id: bite
            x: 9
            anchors.verticalCenter: parent.verticalCenter
            active: root.showsPeldaBite
            sourceComponent: root.peldaBite
        }
    }

    // Every new drop starts the mascot over.
    onDropIdChanged: {
        bite.active = false
        bite.active = Qt.binding(() => root.showsPeldaBite)
    }

    Text {
        x: root.sideWidth + root.notchGap
        width: Math.max(0, root.sideWidth - 17)
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: root.text
        textFormat: Text.PlainText
        color: "white"
        font: Theme.font(12.5, Font.DemiBold)
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 2
    }
}
