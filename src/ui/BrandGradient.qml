import QtQuick
import QtQuick.Shapes
import RodudoVirer

// The brand gradient for a ShapePath's fill: violet to cyan from the top-leading corner (x1, y1)
// to the bottom-trailing corner (x2, y2) of the shape it fills; set x2 and y2 to its size.
LinearGradient {
    x1: 0
    y1: 0
    GradientStop { position: Theme.brandStops[0].position; color: Theme.brandStops[0].color }
    GradientStop { position: Theme.brandStops[1].position; color: Theme.brandStops[1].color }
}
