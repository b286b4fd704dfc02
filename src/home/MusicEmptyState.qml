pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// The music tile with nothing loaded: an invitation and one button per installed player, or a
// faint note when none is installed.
Item {
    id: root

    required property MusicMiniModel tile
    property bool motionEnabled: false

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 9

        Column {
            width: parent.width
            spacing: 1
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("Dê play no seu dia.")
                font: Theme.font(12, Font.DemiBold)
                color: OnboardingStyle.lilac
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("Abrir um player?")
                font: Theme.font(10.5, Font.Normal)
                color: OnboardingStyle.secondary
                wrapMode: Text.Wrap
            }
        }

        SymbolIcon {
            objectName: "noPlayer"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.tile.launchers.length === 0
            name: "music.note"
            pointSize: 17
            color: Theme.withOpacity("white", 0.3)
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.tile.launchers.length > 0
            spacing: 10
            Repeater {
                model: root.tile.launchers
                // The player's name under its button: without an icon of their own two players
                // would look alike.
                delegate: Column {
                    id: player
                    required property var modelData
                    spacing: 3

                    HomeButton {
                        id: launcher
                        objectName: "launcher-" + player.modelData.id
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 36
                        height: 36
                        tint: OnboardingStyle.lilac
                        motionEnabled: root.motionEnabled
                        Accessible.name: player.modelData.accessibleName
                        contentItem: Item {
                            DesktopEntryIcon {
                                anchors.fill: parent
                                anchors.margins: 4
                                visible: player.modelData.iconLoads
                                icon: player.modelData.icon
                            }
                            SymbolIcon {
                                anchors.centerIn: parent
                                visible: !player.modelData.iconLoads
                                name: "music.note"
                                pointSize: 14
                                color: OnboardingStyle.lilac
                            }
                        }
                        onClicked: root.tile.launch(player.modelData.entryPath)

                        IslandToolTip {
                            text: player.modelData.name
                        }
                    }
                    Text {
                        objectName: "launcherName"
                        width: 44
                        horizontalAlignment: Text.AlignHCenter
                        text: player.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.font(8.5, Font.Medium)
                        color: OnboardingStyle.secondary
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
