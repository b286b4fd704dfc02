import QtQuick
import RodudoVirer

// The head of the home: the mascot (unless the user hid it), the greeting of the moment, the
// focus pill and the search pill.
Item {
    id: root

    required property HomeSectionModel section

    signal search()

    implicitHeight: 48

    Row {
        anchors.fill: parent
        spacing: 7

        // Its 58-point frame reaches past the 48-point row on both sides.
        HomeMascotButton {
            id: mascot
            objectName: "homeMascot"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.section.showSmile
            mood: root.section.mood
            delighted: root.section.delighted
            petToken: root.section.petToken
            seen: root.section.visible
            motionEnabled: root.section.motionEnabled
            gaze: root.section.gaze
            onPet: root.section.pet()
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (mascot.visible ? mascot.width + parent.spacing : 0) - focusPill.width
                   - searchPill.width - 2 * parent.spacing
            spacing: 4

            Text {
                objectName: "greeting"
                width: parent.width
                text: root.section.greeting
                font: Theme.font(15, Font.DemiBold)
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                width: parent.width
                text: root.section.detail
                font: Theme.font(10.5, Font.Normal)
                color: OnboardingStyle.secondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        HomeButton {
            id: focusPill
            objectName: "focusPill"
            anchors.verticalCenter: parent.verticalCenter
            tint: OnboardingStyle.mint
            filled: true
            motionEnabled: root.section.motionEnabled
            leftPadding: 12
            rightPadding: 12
            topPadding: 9
            bottomPadding: 9
            Accessible.name: root.section.focusToolTip
            contentItem: Row {
                spacing: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.section.focusSymbol
                    pointSize: 11
                    color: OnboardingStyle.mint
                }
                MonospacedDigitsText {
                    objectName: "focusText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.section.focusText
                    font: Theme.font(11, Font.DemiBold)
                    color: OnboardingStyle.mint
                }
            }
            onClicked: root.section.toggleFocus()

            IslandToolTip {
                text: root.section.focusToolTip
            }
        }

        HomeButton {
            id: searchPill
            objectName: "searchPill"
            anchors.verticalCenter: parent.verticalCenter
            tint: OnboardingStyle.lilac
            filled: true
            motionEnabled: root.section.motionEnabled
            leftPadding: 12
            rightPadding: 12
            topPadding: 9
            bottomPadding: 9
            Accessible.name: L10n.t("Buscar em tudo…")
            contentItem: Row {
                spacing: 8
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "magnifyingglass"
                    pointSize: 11
                    color: OnboardingStyle.lilac
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.t("Buscar")
                    font: Theme.font(11, Font.Medium)
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.t("⌥ Espaço")
                    font: Theme.monospacedFont(9, Font.Normal)
                    color: OnboardingStyle.secondary
                }
            }
            onClicked: root.search()
        }
    }
}
