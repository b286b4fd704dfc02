import QtQuick

// The fade at the foot of the island's scrolling lists: the last `fadeHeight` points of the list
// fade out towards its bottom edge. The lists sit on the island's black, so fading into black
// over them gives the masked look without an offscreen mask pass. Anchor it over the list.
Rectangle {
    property real fadeHeight: 16

    height: fadeHeight
    Accessible.ignored: true
    gradient: Gradient {
        GradientStop { position: 0; color: "transparent" }
        GradientStop { position: 1; color: "black" }
    }
}
