pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import RodudoVirer

// The release notes after an update: the version, a headline with the release's title beside the
// mascot under its speech bubble, the reactions that make it perform, the changes as cards and
// the button that closes the window (Return and Escape too). A fixed size, dark, moved by dragging
// its background.
StandaloneWindow {
    id: root

    required property WhatsNewViewModel model
    readonly property color paper: model.paper
    readonly property color ink: model.ink

    title: L10n.t("Novidades")
    width: 680
    height: 720 + (owner ? owner.menuBarHeight : 0)
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.Window | Qt.CustomizeWindowHint | Qt.WindowTitleHint | Qt.WindowCloseButtonHint
    color: ink

    // A host that captures the view still sets it; the mascot and the confetti then keep still.
    property bool motionSuppressed: false

    Binding {
        target: root.model
        property: "increasedContrast"
        value: Theme.increasedContrast
    }
    Binding {
        target: root.model
        property: "reduceMotion"
        value: Theme.reduceMotion
    }
    Binding {
        target: root.model
        property: "motionSuppressed"
        value: root.motionSuppressed || Theme.companionMotionSuppressed
    }

    Shortcut {
        sequences: ["Return", "Enter", "Escape"]
        onActivated: root.close()
    }

    // A lilac glow from the top-trailing corner over the ink.
    Shape {
        objectName: "glow"
        anchors.fill: parent
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: root.width
                centerY: 0
                centerRadius: 460
                focalX: root.width
                focalY: 0
                GradientStop { position: 0; color: Theme.withOpacity(OnboardingStyle.lilac, 0.12) }
                GradientStop { position: 1; color: Theme.withOpacity(OnboardingStyle.lilac, 0) }
            }
            startX: 0
            startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: root.startSystemMove()
    }

    HomeVisibility {
        onSeenChanged: seen => root.model.visible = seen
    }

    Item {
        id: masthead
        width: parent.width
        height: 62
        Row {
            x: 30
            anchors.verticalCenter: parent.verticalCenter
            spacing: 9
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "square.stack.3d.up.fill"
                color: OnboardingStyle.lilac
                pointSize: 14
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "TESMAR PELDA"
                color: Theme.withOpacity(root.paper, 0.8)
                font: Theme.spacedFont(10, Font.Bold, 2)
            }
        }
        Rectangle {
            id: pill
            x: parent.width - 30 - width
            anchors.verticalCenter: parent.verticalCenter
            width: pillRow.width + 22
            height: pillRow.height + 14
            radius: height / 2
            color: Theme.withOpacity(OnboardingStyle.mint, 0.08)
            border.color: Theme.withOpacity(OnboardingStyle.mint, 0.24)
            Accessible.role: Accessible.StaticText
            Accessible.name: root.model.pillAccessibleText
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 6
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 5
                    height: 5
                    radius: 2.5
                    color: OnboardingStyle.mint
                }
                Text {
                    text: root.model.pillText
                    color: OnboardingStyle.mint
                    font: Theme.monospacedFont(10, Font.DemiBold)
                }
            }
        }
    }

    Item {
        id: hero
        anchors.top: masthead.bottom
        width: parent.width
        height: Math.max(stage.height, heroText.height) + 44
        Column {
            id: heroText
            x: 30
            width: parent.width - 60 - stage.width - 6
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            Text {
                id: headline
                objectName: "headline"
                width: parent.width
                text: L10n.t("Pequena notch.\nSorriso grande.")
                color: root.paper
                wrapMode: Text.Wrap
                font: Theme.spacedFont(40, Font.ExtraBold, -1.4)
                // Three points tighter than the font's own line spacing.
                lineHeightMode: Text.FixedHeight
                lineHeight: headlineMetrics.lineSpacing - 3
                Accessible.role: Accessible.Heading
                FontMetrics {
                    id: headlineMetrics
                    font: headline.font
                }
            }
            Text {
                width: parent.width
                text: root.model.title
                textFormat: Text.PlainText
                color: OnboardingStyle.secondary
                wrapMode: Text.Wrap
                font: Theme.font(14, Font.Medium)
            }
        }
        Item {
            id: stage
            x: parent.width - 30 - width
            y: 22
            width: 235
            height: 208
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height - height - 8
                width: 202
                height: 66
                radius: height / 2
                rotation: -12
                color: "transparent"
                border.color: Theme.withOpacity(OnboardingStyle.lilac, 0.15)
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height - height - 9
                width: 132
                height: 24
                radius: height / 2
                color: Theme.withOpacity("black", 0.4)
            }
            WhatsNewConfetti {
                objectName: "confetti"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 178
                present: root.model.confettiPresent
                spread: root.model.confettiSpread
                pieces: root.model.confettiPieces
            }
            AbstractButton {
                id: mascot
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height - height - 9
                width: 164
                height: 147
                hoverEnabled: true
                Accessible.name: L10n.t("Dar um oi para o Pelda")
                Accessible.description: L10n.t("O mascote responde ao seu carinho.")
                onClicked: root.model.tapMascot()
                contentItem: CompanionCharacter {
                    tint: OnboardingStyle.lilac
                    performance: root.model.performance
                    trigger: root.model.petCount
                    active: root.model.visible && root.model.reactionsOn
                    motionSuppressed: root.motionSuppressed
                }
                IslandToolTip { text: L10n.t("Um oi? Pode tocar.") }
            }
            Rectangle {
                id: bubble
                anchors.horizontalCenter: parent.horizontalCenter
                y: 1
                width: bubbleText.implicitWidth + 28
                height: bubbleText.implicitHeight + 18
                radius: 13
                rotation: -5
                color: OnboardingStyle.mint
                Rectangle {
                    x: parent.width / 2 - width / 2 + 16
                    y: parent.height - height / 2 + 4 - 5
                    z: -1
                    width: 10
                    height: 10
                    radius: 2
                    rotation: 45
                    color: OnboardingStyle.mint
                }
                Text {
                    id: bubbleText
                    anchors.centerIn: parent
                    text: root.model.bubble
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    color: root.ink
                    font: Theme.font(11, Font.DemiBold)
                }
            }
        }
    }

    Row {
        id: reactionRow
        anchors.top: hero.bottom
        x: 30
        width: parent.width - 60
        height: 30
        spacing: 8
        Text {
            id: reactionLabel
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.t("TESTE O SORRISO")
            color: OnboardingStyle.secondary
            font: Theme.spacedFont(9, Font.Bold, 1)
        }
        Item {
            width: Math.max(4, reactionRow.width - reactionLabel.width - reactionButtons.width - 16)
            height: 1
        }
        Row {
            id: reactionButtons
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Repeater {
                model: root.model.reactions
                AbstractButton {
                    id: reaction
                    required property var modelData
                    readonly property color tint: reaction.modelData.selected ? OnboardingStyle.lilac
                                                                     : Theme.withOpacity(root.paper, 0.7)
                    text: reaction.modelData.label
                    leftPadding: 11
                    rightPadding: 11
                    topPadding: 8
                    bottomPadding: 8
                    onClicked: root.model.react(reaction.modelData.performance)
                    background: Rectangle {
                        radius: height / 2
                        color: Theme.withOpacity("white", 0.055)
                        border.color: Theme.withOpacity("white", 0.09)
                    }
                    contentItem: Row {
                        spacing: 6
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: reaction.modelData.symbol
                            color: reaction.tint
                            pointSize: 10
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: reaction.text
                            color: reaction.tint
                            font: Theme.font(10, Font.Medium)
                        }
                    }
                }
            }
        }
    }

    Item {
        id: changes
        anchors.top: reactionRow.bottom
        anchors.topMargin: 20
        anchors.bottom: footer.top
        width: parent.width
        Row {
            id: changesHeader
            x: 30
            width: parent.width - 60
            spacing: 10
            Accessible.role: Accessible.Heading
            Accessible.name: changesTitle.text + " " + changesCount.text
            Text {
                id: changesTitle
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t("O QUE MUDOU")
                color: OnboardingStyle.secondary
                font: Theme.spacedFont(9, Font.Bold, 1.8)
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: changesHeader.width - changesTitle.width - changesCount.width - 20
                height: 1
                color: Theme.withOpacity(root.paper, 0.12)
            }
            Text {
                id: changesCount
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.count
                color: OnboardingStyle.lilac
                font: Theme.monospacedFont(10, Font.Medium)
            }
        }
        ListView {
            anchors.top: changesHeader.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            spacing: 9
            bottomMargin: 6
            model: root.model.cards
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: card
                required property var modelData
                x: 30
                width: ListView.view.width - 60
                height: Math.max(cardIcon.height, cardText.height) + 28
                radius: 17
                color: Theme.withOpacity("white", 0.025)
                border.color: Theme.withOpacity(root.paper, card.modelData.borderOpacity)
                Accessible.role: Accessible.StaticText
                Accessible.name: (card.modelData.showsTitle ? card.modelData.title + ". " : "") + card.modelData.body
                Rectangle {
                    id: cardIcon
                    x: 14
                    y: 14
                    width: 38
                    height: 38
                    radius: 12
                    color: Theme.withOpacity(card.modelData.accent, 0.1)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: card.modelData.symbol
                        color: card.modelData.accent
                        pointSize: 17
                    }
                }
                Column {
                    id: cardText
                    x: cardIcon.x + cardIcon.width + 13
                    y: 14
                    width: card.width - x - 14
                    spacing: 4
                    Text {
                        visible: card.modelData.showsTitle
                        width: parent.width
                        text: card.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: root.paper
                        font: Theme.font(13, Font.Bold)
                    }
                    Text {
                        width: parent.width
                        text: card.modelData.body
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.withOpacity(root.paper, 0.72)
                        font: Theme.font(12, Font.Normal)
                    }
                }
            }
        }
    }

    Item {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        height: closeButton.height + 42
        Column {
            x: 30
            anchors.verticalCenter: closeButton.verticalCenter
            width: closeButton.x - x - 18
            spacing: 4
            Text {
                width: parent.width
                text: L10n.t("Pequenos ajustes. Boas companhias.")
                elide: Text.ElideRight
                color: OnboardingStyle.secondary
                font: Theme.font(10.5, Font.Medium)
            }
            Text {
                width: parent.width
                text: L10n.t("Pode fazer carinho no sujeito aí em cima.")
                elide: Text.ElideRight
                color: Theme.withOpacity(root.paper, 0.5)
                font: Theme.font(10, Font.Normal)
            }
        }
        AbstractButton {
            id: closeButton
            objectName: "closeButton"
            x: parent.width - 30 - width
            y: 18
            text: L10n.t("Bora usar")
            leftPadding: 21
            rightPadding: 21
            topPadding: 14
            bottomPadding: 14
            onClicked: root.close()
            background: Rectangle {
                radius: 14
                color: OnboardingStyle.lilac
            }
            contentItem: Row {
                spacing: 16
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: closeButton.text
                    color: root.ink
                    font: Theme.font(13, Font.Bold)
                }
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow.right"
                    color: root.ink
                    pointSize: 12
                }
            }
        }
    }
}
