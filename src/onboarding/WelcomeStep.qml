import QtQuick
import QtQuick.Layouts
import RodudoVirer

// The onboarding's welcome: the introduction and the playground side by side in a wide window,
// the playground under it in a narrow one. One grid holds both and only its column count flips,
// so crossing the width moves the same two columns and the playground keeps its state. The
// step rises in once it is first in sight.
Item {
    id: root

    property bool wide: false
    readonly property bool windowActive: Window.active

    implicitHeight: grid.implicitHeight

    WelcomeStepModel {
        id: step
        wide: root.wide
        availableWidth: root.width
        reduceMotion: Theme.reduceMotion
        windowActive: root.windowActive
    }

    // In sight once the window is active, or at the latest a moment after it shows: a window
    // manager that never activates it must not leave the step transparent.
    onWindowActiveChanged: {
        if (windowActive)
            step.appear()
    }
    Component.onCompleted: {
        if (windowActive)
            step.appear()
    }
    Timer {
        interval: 250
        running: !step.appeared && root.visible && root.Window.window !== null && root.Window.window.visible
        onTriggered: step.appear()
    }

    GridLayout {
        id: grid
        objectName: "welcomeGrid"
        width: root.width
        columns: step.columns
        columnSpacing: step.spacing
        rowSpacing: step.spacing
        opacity: step.entranceOpacity
        transform: Translate {
            y: step.entranceOffset
            Behavior on y {
                enabled: Theme.transitions && step.springs
                SpringAnimation { spring: step.springStiffness; damping: step.springDamping; epsilon: 0.05 }
            }
        }

        Behavior on opacity {
            enabled: Theme.transitions && step.springs
            SpringAnimation { spring: step.springStiffness; damping: step.springDamping; epsilon: 0.005 }
        }

        WelcomeIntroduction {
            objectName: "welcomeIntroduction"
            Layout.preferredWidth: step.introductionWidth
            Layout.maximumWidth: step.introductionWidth
            Layout.alignment: root.wide ? Qt.AlignLeft | Qt.AlignVCenter : Qt.AlignLeft | Qt.AlignTop
            model: step
        }

        WelcomePlayground {
            objectName: "welcomePlayground"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
