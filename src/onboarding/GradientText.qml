pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import RodudoVirer

// Text filled with a gradient from `from` at the leading edge to `to` at the trailing edge, one
// line per line break of `text`. Read as plain text by screen readers.
Item {
    id: root

    required property string text
    required property font font
    property color from: OnboardingStyle.lilac
    property color to: OnboardingStyle.mint
    readonly property var lines: root.text.split("\n")

    implicitWidth: {
        let widest = 0
        for (const line of root.lines)
            widest = Math.max(widest, metrics.advanceWidth(line))
        return Math.ceil(widest)
    }
    implicitHeight: Math.ceil(root.lines.length * metrics.height)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    FontMetrics {
        id: metrics
        font: root.font
    }

    Repeater {
        model: root.lines

        Shape {
            id: line

            required property string modelData
            required property int index

            y: line.index * metrics.height
            width: root.width
            height: metrics.height

            ShapePath {
                strokeColor: "transparent"
                fillRule: ShapePath.WindingFill
                fillGradient: LinearGradient {
                    x1: 0
                    y1: 0
                    x2: Math.max(1, root.width)
                    y2: 0
                    GradientStop { position: 0; color: root.from }
                    GradientStop { position: 1; color: root.to }
                }
                PathText {
                    x: 0
                    y: metrics.ascent
                    font: root.font
                    text: line.modelData
                }
            }
        }
    }
}
