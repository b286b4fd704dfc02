pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The home's music tile: the retry when the now-playing helper gave up, the players to open when
// nothing is loaded, else a compact player (also while paused) without a progress bar.
Item {
    id: root

    required property MusicController music
    // The home's motion switch.
    property bool motionEnabled: false

    readonly property MusicMiniModel tile: MusicMiniModel { music: root.music }

    Column {
        objectName: "unavailableFace"
        anchors.centerIn: parent
        width: parent.width
        spacing: 6
        visible: root.tile.face === "unavailable"

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "exclamationmark.triangle.fill"
            pointSize: 16
            color: Theme.withOpacity(Theme.magenta, 0.85)
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: L10n.t("Música indisponível")
            font: Theme.font(11, Font.Medium)
            color: OnboardingStyle.secondary
        }
        AbstractButton {
            id: retry
            objectName: "retry"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 4
            text: L10n.t("Tentar novamente")
            contentItem: Text {
                text: retry.text
                font: Theme.font(10, Font.Medium)
                color: OnboardingStyle.lilac
            }
            onClicked: root.tile.retry()
        }
    }

    MusicEmptyState {
        anchors.fill: parent
        visible: root.tile.face === "empty"
        tile: root.tile
        motionEnabled: root.motionEnabled
    }

    Column {
        objectName: "playerFace"
        anchors.fill: parent
        spacing: 9
        visible: root.tile.face === "player"

        Row {
            spacing: 5
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "music.note"
                pointSize: 8
                color: OnboardingStyle.lilac
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t("SUA TRILHA")
                font: Theme.spacedFont(8, Font.DemiBold, 1.1)
                color: OnboardingStyle.lilac
            }
        }

        Row {
            width: parent.width
            spacing: 9

            Item {
                width: 42
                height: 42
                ArtworkImage {
                    anchors.fill: parent
                    visible: root.tile.hasArtwork
                    music: root.music
                    radius: 9
                }
                Item {
                    anchors.fill: parent
                    visible: !root.tile.hasArtwork
                    BrandFill {
                        anchors.fill: parent
                        radius: 9
                        opacity: 0.4
                    }
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "music.note"
                        pointSize: 12
                        color: "white"
                    }
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 42 - parent.spacing
                spacing: 1
                HomeHelpText {
                    width: Math.min(implicitWidth, parent.width)
                    text: root.music ? root.music.title : ""
                    textFont: Theme.font(12, Font.DemiBold)
                    textColor: "white"
                }
                HomeHelpText {
                    width: Math.min(implicitWidth, parent.width)
                    text: root.music ? root.music.artist : ""
                    textFont: Theme.font(10.5, Font.Normal)
                    textColor: OnboardingStyle.secondary
                }
            }
        }

        Row {
            spacing: 7
            Repeater {
                model: [
                    {name: "previous", symbol: "backward.fill", pointSize: 11, label: L10n.t("Faixa anterior")},
                    {name: "playPause", symbol: root.tile.playSymbol, pointSize: 13, label: root.tile.playLabel},
                    {name: "next", symbol: "forward.fill", pointSize: 11, label: L10n.t("Próxima faixa")}
                ]
                delegate: HomeButton {
                    id: transport
                    required property var modelData
                    objectName: modelData.name
                    width: 32
                    height: 28
                    tint: OnboardingStyle.lilac
                    motionEnabled: root.motionEnabled
                    Accessible.name: modelData.label
                    contentItem: Item {
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: transport.modelData.symbol
                            pointSize: transport.modelData.pointSize
                            color: "white"
                        }
                    }
                    onClicked: {
                        if (modelData.name === "previous")
                            root.tile.previous()
                        else if (modelData.name === "playPause")
                            root.tile.playPause()
                        else
                            root.tile.next()
                    }
                }
            }
        }
    }
}
