pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The island's notes tab: the mascot with the title and the count, the quick capture, then every
// note as a card, the most recently changed first, or the empty state. Everything it shows comes
// from its own section model, made afresh each time the tab is built.
Item {
    id: root

    required property NotesStore store
    // A function taking a note's id ("" for none) that opens the notes window; none opens nothing.
    property var openNotes: null

    readonly property NotesSectionModel section: NotesSectionModel {
        store: root.store
        reduceMotion: Theme.reduceMotion
        onOpenRequested: id => {
            if (root.openNotes)
                root.openNotes(id)
        }
    }
    // 0 to 1 as the saved feedback comes, on a spring.
    property real feedback: section.saved ? 1 : 0
    Behavior on feedback {
        enabled: Theme.transitions && root.section.animatesFeedback
        SpringAnimation { spring: root.section.feedbackSpring; damping: root.section.feedbackDamping; epsilon: 0.01 }
    }

    anchors.fill: parent

    Column {
        id: column
        x: 14
        y: 8
        width: parent.width - 28
        height: parent.height - 8 - 11
        spacing: 10

        Item {
            id: header
            width: parent.width
            height: 42

            NotesBuddy {
                id: buddy
                anchors.verticalCenter: parent.verticalCenter
                saved: root.section.saved
                feedback: root.feedback
            }
            Column {
                anchors.left: buddy.right
                anchors.leftMargin: 10
                anchors.right: openAll.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    width: parent.width
                    text: L10n.t("Ideias à mão.")
                    elide: Text.ElideRight
                    font: Theme.font(15, Font.DemiBold)
                    color: "white"
                }
                Text {
                    objectName: "countLine"
                    width: parent.width
                    text: root.section.countText
                    elide: Text.ElideRight
                    font: Theme.font(10, Font.Medium)
                    color: OnboardingStyle.secondary
                }
            }
            AbstractButton {
                id: openAll
                objectName: "openAll"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 31
                height: 31
                hoverEnabled: true
                IslandToolTip { text: L10n.t("Abrir todas as notas") }
                Accessible.name: L10n.t("Abrir todas as notas")
                onClicked: root.section.openAll()
                background: Rectangle {
                    radius: width / 2
                    color: Theme.withOpacity(OnboardingStyle.lilac, 0.1)
                }
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "arrow.up.right.square"
                        pointSize: 13
                        color: OnboardingStyle.lilac
                    }
                }
            }
        }

        Rectangle {
            id: capsule
            width: parent.width
            height: 34 + 16
            radius: 15
            color: Theme.withOpacity("white", 0.055)
            border.width: 1
            border.color: root.section.capsuleBorder

            Rectangle {
                id: pencil
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: 34
                radius: 17
                color: Theme.withOpacity(OnboardingStyle.lilac, 0.12)
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "pencil.line"
                    pointSize: 15
                    color: OnboardingStyle.lilac
                }
            }
            TextField {
                id: field
                objectName: "draft"
                anchors.left: pencil.right
                anchors.leftMargin: 10
                anchors.right: save.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                padding: 0
                background: null
                placeholderText: L10n.t("Uma ideia antes que ela escape…")
                placeholderTextColor: Theme.withOpacity("white", 0.35)
                color: "white"
                font: Theme.font(13, Font.Normal)
                Accessible.name: L10n.t("Nova nota rápida")
                text: root.section.draft
                onTextEdited: root.section.draft = text
                onAccepted: root.section.capture()
            }
            AbstractButton {
                id: save
                objectName: "save"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                enabled: root.section.canSave
                hoverEnabled: true
                IslandToolTip { text: L10n.t("Guardar nota · Enter") }
                Accessible.name: L10n.t("Salvar nota")
                onClicked: root.section.capture()
                background: Rectangle {
                    radius: width / 2
                    color: root.section.saveFill
                }
                contentItem: Item {
                    SymbolIcon {
                        objectName: "saveSymbol"
                        anchors.centerIn: parent
                        name: root.section.saveSymbol
                        pointSize: 11
                        color: root.section.saveSymbolColor
                        scale: root.section.saved ? 0.7 + 0.3 * root.feedback : 1
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: column.height - header.height - capsule.height - 2 * column.spacing

            Item {
                id: listHeader
                width: parent.width
                height: visible ? leftTitle.implicitHeight + 1 : 0
                visible: !root.section.empty && !root.section.loading
                Text {
                    id: leftTitle
                    y: 1
                    text: L10n.t("Continue de onde parou")
                    font: Theme.font(11, Font.DemiBold)
                    color: Theme.withOpacity("white", 0.85)
                }
                Text {
                    anchors.right: parent.right
                    anchors.baseline: leftTitle.baseline
                    text: L10n.t("Mais recentes")
                    font: Theme.font(9, Font.Medium)
                    color: Theme.withOpacity("white", 0.35)
                }
            }

            ListView {
                id: list
                objectName: "notes"
                anchors.top: listHeader.bottom
                anchors.topMargin: 10
                anchors.bottom: parent.bottom
                width: parent.width
                visible: !root.section.empty && !root.section.loading
                clip: true
                spacing: 6
                bottomMargin: 8
                boundsBehavior: Flickable.StopAtBounds
                model: root.section.rows
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: NoteCard {
                    required property var modelData
                    width: list.width
                    row: modelData
                    time: root.section.times[modelData.id] ?? ""
                    onClicked: root.section.open(modelData.id)
                }
            }
            BottomFade {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: list.visible
                fadeHeight: 16
            }

            NotesLoadingSign {
                objectName: "loadingSign"
                anchors.centerIn: parent
                visible: root.section.loading
            }

            Column {
                objectName: "emptyState"
                anchors.centerIn: parent
                width: parent.width
                visible: root.section.empty
                spacing: 7
                NotesBuddy {
                    anchors.horizontalCenter: parent.horizontalCenter
                    scale: 0.9
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.t("Uma boa ideia começa pequena.")
                    font: Theme.font(13, Font.DemiBold)
                    color: Theme.withOpacity("white", 0.9)
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: L10n.t("Escreva acima e dê Enter — rapidinho.")
                    font: Theme.font(11, Font.Normal)
                    color: OnboardingStyle.secondary
                }
            }
        }
    }

    SetAsideBanner {
        objectName: "setAsideBanner"
        notice: root.section.setAside
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        z: 10
    }
}
