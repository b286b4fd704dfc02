import QtQuick
import RodudoVirer

// A square badge: the symbol in `color` on a faint wash of the same colour.
Item {
    id: root

    required property string name
    property color color: OnboardingStyle.lilac
    property real size: 44
    readonly property var look: OnboardingStyle.symbolBadgeLook(color, size)

    width: size
    height: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: root.look.cornerRadius
        color: root.look.background
    }

    SymbolIcon {
        anchors.centerIn: parent
        name: root.name
        color: root.color
        pointSize: root.look.glyphSize
    }
}
