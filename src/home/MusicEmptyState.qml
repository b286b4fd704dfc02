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
                delegate: HomeButton {
                    id: launcher
                    required property var modelData
                    objectName: "launcher-" + modelData.id
                    width: 36
                    height: 36
                    tint: OnboardingStyle.lilac
                    motionEnabled: root.motionEnabled
                    Accessible.name: modelData.accessibleName
                    contentItem: Item {
                        DesktopEntryIcon {
                            anchors.fill: parent
                            anchors.margins: 4
                            visible: launcher.modelData.iconLoads
                            icon: launcher.modelData.icon
                        }
                        SymbolIcon {
                            anchors.centerIn: parent
                            visible: !launcher.modelData.iconLoads
                            name: "music.note"
                            pointSize: 14
                            color: OnboardingStyle.lilac
                        }
                    }
                    onClicked: root.tile.launch(modelData.entryPath)

                    IslandToolTip {
                        text: launcher.modelData.name
                    }
                }
            }
        }
    }
}
