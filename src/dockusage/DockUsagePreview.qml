pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import RodudoVirer

// The usage window's content: the header, one liquid icon per provider on a frosted plate with the
// names under it, the card of the selected provider and the Dock button with its notice line.
Item {
    id: root

    required property DockUsageModel model
    // The Dock button's action; none does nothing.
    property DockUsageAction dockToggle: null
    property bool reduceMotionOverride: false
    // Rendering for a still image: the waves move even while the window is not active.
    property bool snapshot: false

    readonly property bool reducedMotion: reduceMotionOverride || Theme.reduceMotion
    readonly property bool onScreen: Window.window !== null && Window.window.visibility !== Window.Hidden
                                     && Window.window.visibility !== Window.Minimized

    width: 760
    height: 730

    DockUsagePreviewModel {
        id: preview
        model: root.model
        ticking: root.onScreen
        snapshot: root.snapshot
        windowActive: Window.active
        reduceMotion: root.reducedMotion
    }
    ProviderPanelModel {
        id: panel
        model: root.model
        ticking: root.onScreen
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0.055, 0.059, 0.075, 1)
    }
    Shape {
        anchors.fill: parent
        Accessible.ignored: true
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: 0.5 * root.width
                centerY: 0.46 * root.height
                centerRadius: 410
                focalX: centerX
                focalY: centerY
                focalRadius: 20
                GradientStop { position: 0; color: Theme.withOpacity(preview.glowColour, 0.16) }
                GradientStop { position: 1; color: Theme.withOpacity(preview.glowColour, 0) }
            }
            startX: 0
            startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }
    Rectangle {
        anchors.fill: parent
        rotation: 0
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.withOpacity("white", 0.035) }
            GradientStop { position: 1; color: "transparent" }
        }
        Accessible.ignored: true
    }

    Column {
        id: header
        anchors.horizontalCenter: parent.horizontalCenter
        y: 46
        spacing: 12
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 7
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "drop.halffull"
                pointSize: 11
                color: Qt.rgba(0.75, 0.72, 1.0, 1)
            }
            Text {
                text: "PELDA"
                font: Theme.spacedFont(10, Font.DemiBold, 2)
                color: Qt.rgba(0.75, 0.72, 1.0, 1)
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.t("Seu uso. À primeira vista.")
            font: Theme.spacedFont(34, Font.DemiBold, -1.3)
            color: Theme.withOpacity("white", 0.96)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.t("Cotas reais. Atualizadas a cada minuto.")
            font: Theme.font(14, Font.Normal)
            color: Theme.withOpacity("white", 0.5)
        }
    }

    Column {
        id: stage
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: header.bottom
        anchors.topMargin: 30
        spacing: 16

        Item {
            id: plate
            width: icons.width + 56
            height: icons.height + 38
            anchors.horizontalCenter: parent.horizontalCenter

            SoftShadow {
                anchors.fill: parent
                cornerRadius: 38
                radius: 22
                offsetY: 20
                color: Qt.rgba(0, 0, 0, 0.22)
            }
            Rectangle {
                anchors.fill: parent
                radius: 38
                color: Theme.reduceTransparency ? Qt.rgba(0.16, 0.16, 0.18, 1) : Theme.withOpacity("white", 0.07)
                border.width: 1
                border.color: Theme.withOpacity("white", 0.2)
            }
            Row {
                id: icons
                x: 28
                y: 24
                spacing: 18
                Repeater {
                    model: preview.icons
                    delegate: UsageIconButton {
                        preview: preview
                    }
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 18
            Repeater {
                model: preview.icons
                delegate: Text {
                    required property var modelData
                    width: 82
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData.name
                    font: Theme.font(12, Font.Medium)
                    color: Theme.withOpacity("white", modelData.nameOpacity)
                }
            }
        }
    }

    ProviderPanel {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: stage.bottom
        anchors.topMargin: 27
        panel: panel
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        spacing: 10

        AbstractButton {
            id: dockButton
            objectName: "dockButton"
            hoverEnabled: true
            anchors.horizontalCenter: parent.horizontalCenter
            leftPadding: 18
            rightPadding: 18
            topPadding: 10
            bottomPadding: 10
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            text: preview.dockButtonText
            Accessible.name: text
            onClicked: {
                if (root.dockToggle)
                    root.dockToggle.run()
            }
            background: Rectangle {
                radius: height / 2
                color: Theme.withOpacity("white", dockButton.hovered ? 0.12 : 0.09)
                border.width: 1
                border.color: Theme.withOpacity("white", 0.13)
            }
            contentItem: Row {
                spacing: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: preview.dockButtonSymbol
                    pointSize: 12
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: dockButton.text
                    font: Theme.font(12, Font.DemiBold)
                    color: "white"
                }
            }
        }
        Text {
            objectName: "noticeLine"
            width: 560
            height: 28
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            text: preview.noticeLine
            font: Theme.font(10.5, Font.Normal)
            color: Theme.withOpacity("white", 0.45)
        }
    }
}
