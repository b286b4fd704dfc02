import QtQuick
import QtQuick.Shapes
import RodudoVirer

// Every note in its own window: the sidebar with its search, folders and list, a hairline, and
// the detail column, over the window's dark fill with a faint violet glow from the top-trailing
// corner. The window manager draws the title bar.
StandaloneWindow {
    id: root

    required property NotesWindowModel model

    title: L10n.t("Notas")
    color: model.contentFill

    Binding {
        target: root.model
        property: "reduceMotion"
        value: Theme.reduceMotion
    }
    Component.onCompleted: model.selectInitial()

    Shape {
        x: parent.width - width
        width: 760
        height: 440
        Accessible.ignored: true
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: 760
                centerY: 0
                centerRadius: 520
                focalX: 760
                focalY: 0
                focalRadius: 12
                GradientStop { position: 0; color: Theme.withOpacity(Theme.violet, 0.11) }
                GradientStop { position: 1; color: Theme.withOpacity(Theme.violet, 0) }
            }
            startX: 0
            startY: 0
            PathLine { x: 760; y: 0 }
            PathLine { x: 760; y: 440 }
            PathLine { x: 0; y: 440 }
            PathLine { x: 0; y: 0 }
        }
    }

    NotesSidebar {
        id: sidebar
        width: 300
        height: parent.height
        model: root.model
    }
    Rectangle {
        anchors.left: sidebar.right
        width: 1
        height: parent.height
        color: root.model.hairline
    }
    NotesDetail {
        objectName: "detail"
        x: sidebar.width + 1
        width: parent.width - x
        height: parent.height
        model: root.model
    }
    Rectangle {
        objectName: "loadingCover"
        anchors.fill: parent
        visible: root.model.loading
        color: root.model.contentFill
        // Nothing under it is the user's notes yet: it takes the pointer until they arrive.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
        }
        NotesLoadingSign {
            anchors.centerIn: parent
        }
    }
}
