import QtQuick
import RodudoVirer

// The small mascot beside a drop's toast: it swallows the dropped file once, while it can be seen
// and motion is allowed.
Item {
    id: root

    property bool motionSuppressed: false

    readonly property bool animates: Theme.transitions && bite.animationDuration > 0

    implicitWidth: 44
    implicitHeight: 30
    Accessible.ignored: true

    HomeVisibility {
        id: visibility
    }

    PeldaBiteModel {
        id: bite
        visible: root.visible && visibility.seen
        reduceMotion: Theme.reduceMotion
        motionSuppressed: root.motionSuppressed || Theme.companionMotionSuppressed
    }

    PeldaFace {
        anchors.centerIn: parent
        compact: true
        mouth: bite.mouth
        happy: bite.happy
        Behavior on mouth {
            enabled: root.animates
            NumberAnimation { duration: bite.animationDuration; easing.type: bite.animationEasing }
        }
    }

    SymbolIcon {
        id: document
        anchors.centerIn: parent
        visible: bite.documentShown
        name: "doc.fill"
        pointSize: 11
        color: OnboardingStyle.lilac
        transform: [
            Translate {
                x: bite.swallowed ? 0 : 20
                y: bite.swallowed ? 4 : -8
                Behavior on x { enabled: root.animates; NumberAnimation { duration: bite.animationDuration; easing.type: bite.animationEasing } }
                Behavior on y { enabled: root.animates; NumberAnimation { duration: bite.animationDuration; easing.type: bite.animationEasing } }
            },
            Scale {
                origin.x: document.width / 2
                origin.y: document.height / 2
                xScale: bite.swallowed ? 0.12 : 1
                yScale: xScale
                Behavior on xScale { enabled: root.animates; NumberAnimation { duration: bite.animationDuration; easing.type: bite.animationEasing } }
            }
        ]
        opacity: bite.swallowed ? 0 : 1
        Behavior on opacity { enabled: root.animates; NumberAnimation { duration: bite.animationDuration; easing.type: bite.animationEasing } }
    }
}
