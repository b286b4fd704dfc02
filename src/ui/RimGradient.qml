import QtQuick
import QtQuick.Shapes
import RodudoVirer

// The island's rim for a ShapePath's fill, from top (y1) to bottom (y2): set y2 to the height.
LinearGradient {
    x1: 0
    y1: 0
    x2: 0
    GradientStop { position: Theme.rimStops[0].position; color: Theme.rimStops[0].color }
    GradientStop { position: Theme.rimStops[1].position; color: Theme.rimStops[1].color }
    GradientStop { position: Theme.rimStops[2].position; color: Theme.rimStops[2].color }
}
