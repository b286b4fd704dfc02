import QtQuick
import RodudoVirer

// The dark face of the island's menus and tooltips.
Rectangle {
    radius: 8
    color: Theme.popupFill
    border.width: 1
    border.color: Theme.withOpacity("white", 0.1)
}
