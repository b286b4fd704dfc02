import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The home's camera tile: a round mirror of the camera, who is using the microphone or the
// camera, and the microphone's mute. The camera runs only while the mirror is open: its preview
// is made when the mirror opens and goes when it closes or the tile goes.
HomeSurface {
    id: root

    required property CallWatcher call
    // The island's mirror flag.
    property bool mirrorOn: false
    property bool motionEnabled: false

    // Asks the island to open or close the mirror.
    signal mirrorToggled(bool on)

    readonly property CameraMirrorTileModel tile: CameraMirrorTileModel {
        call: root.call
        mirrorOn: root.mirrorOn
        onMirrorToggled: on => root.mirrorToggled(on)
    }

    tint: tile.tint

    Column {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 9
        anchors.bottomMargin: 9
        spacing: 7

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.t("Espelho")
            font: Theme.font(9, Font.Medium)
            color: OnboardingStyle.secondary
        }

        AbstractButton {
            id: disc
            objectName: "mirrorDisc"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            padding: 0
            hoverEnabled: true
            containmentMask: RoundedHitShape {
                item: disc
                radius: disc.width / 2
            }
            Accessible.name: root.tile.discLabel
            onClicked: root.tile.toggleMirror()

            contentItem: Item {
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "black"
                }
                Loader {
                    objectName: "mirrorPreview"
                    anchors.fill: parent
                    active: root.tile.mirrorOn
                    sourceComponent: CameraPreview {
                        radius: 36
                    }
                }
                SymbolIcon {
                    anchors.centerIn: parent
                    visible: !root.tile.mirrorOn
                    name: root.tile.discSymbol
                    pointSize: 20
                    color: root.tile.live ? root.tile.ringColor : OnboardingStyle.lilac
                }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.width: 1
                    border.color: root.tile.borderColor
                }
            }

            IslandToolTip {
                text: root.tile.discLabel
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 24
            spacing: 4

            HomeHelpText {
                objectName: "mirrorRow"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - 16 - (mute.visible ? mute.width + 4 : 0))
                text: root.tile.rowText
                toolTip: root.tile.rowToolTip
                textFont: Theme.font(9, Font.Normal)
                textColor: root.tile.rowColor
            }

            HomeButton {
                id: mute
                objectName: "mirrorMute"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.tile.showsMute
                width: 24
                height: 24
                tint: root.tile.ringColor
                filled: true
                motionEnabled: root.motionEnabled
                Accessible.name: root.tile.muteLabel
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: root.tile.muteSymbol
                        pointSize: 10
                        color: root.tile.ringColor
                    }
                }
                onClicked: root.tile.toggleMute()

                IslandToolTip {
                    text: root.tile.muteLabel
                }
            }
        }
    }
}
