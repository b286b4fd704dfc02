pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The current Jex notice in the collapsed island: a header level with the notch (the Jex mark,
// the waiting count, the dismiss button) over a card with a mascot to pet, the notice's texts, its
// action and a way home. In private mode only a still mascot and "Jex" tell that a notice is there.
Item {
    id: root

    required property AgentInbox inbox
    // Left empty over the notch, in the header and in the private form.
    required property real notchGap
    // The header band's height.
    required property real topInset
    required property bool discreet

    // "Início": the island opens on its home tab.
    signal openHome()

    readonly property CollapsedAgentModel model: CollapsedAgentModel {
        inbox: root.inbox
        discreet: root.discreet
        seen: probe.seen
    }

    Accessible.role: Accessible.Grouping

    // Behind everything and blind to the pointer: the card's mascot moves only while seen.
    HomeVisibility {
        id: probe
        anchors.fill: parent
    }

    Column {
        objectName: "notice"
        visible: root.model.form === "normal"
        anchors.centerIn: parent
        width: parent.width

        Item {
            id: header
            objectName: "header"
            width: parent.width
            height: root.topInset
            readonly property real halfWidth: Math.max(0, (width - 36 - root.notchGap) / 2)

            Row {
                x: 18
                width: header.halfWidth
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "bubble.left.and.bubble.right.fill"
                    pointSize: 11
                    color: OnboardingStyle.lilac
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Jex"
                    color: "white"
                    font: Theme.font(11, Font.DemiBold)
                }
            }

            Row {
                x: header.width - 18 - width
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                layoutDirection: Qt.LeftToRight

                Text {
                    objectName: "count"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.count !== ""
                    text: root.model.count
                    color: OnboardingStyle.lilac
                    font: Theme.font(10, Font.Bold)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.model.countAccessibleName
                }
                AbstractButton {
                    id: dismiss
                    objectName: "dismiss"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    hoverEnabled: true
                    containmentMask: RoundedHitShape {
                        item: dismiss
                        radius: 12
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: L10n.t("Dispensar aviso")
                    background: Rectangle {
                        radius: 12
                        color: Qt.rgba(1, 1, 1, 0.08)
                    }
                    contentItem: Item {
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: "xmark"
                            pointSize: 10
                            color: Qt.rgba(1, 1, 1, 0.7)
                        }
                    }
                    onClicked: root.model.dismiss()

                    IslandToolTip {
                        text: L10n.t("Dispensar aviso")
                    }
                }
            }
        }

        Item {
            id: card
            objectName: "card"
            width: parent.width
            height: 124

            // Made anew for every notice, so its mascot starts afresh.
            Repeater {
                model: root.model.noticeId !== "" ? [root.model.noticeId] : []
                AbstractButton {
                    objectName: "pet"
                    x: 20
                    y: 6 + (card.height - 20 - height) / 2
                    width: 66
                    height: 70
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: L10n.t("Dar um oi para o Pelda")
                    Accessible.description: L10n.t("O mascote responde ao seu carinho.")
                    contentItem: CompanionCharacter {
                        objectName: "mascot"
                        tint: OnboardingStyle.lilac
                        performance: root.model.performance
                        trigger: root.model.petToken
                        active: root.model.mascotActive
                    }
                    onClicked: root.model.pet()
                }
            }

            Column {
                id: message
                // Beside the mascot: 20 of margin, 66 of mascot, 14 of spacing.
                x: 100
                y: 6
                width: card.width - x - 20
                height: card.height - 20
                spacing: 10

                Flickable {
                    id: texts
                    objectName: "texts"
                    readonly property bool scrolls: contentHeight > height
                    // Room is kept for the bar whether or not it shows, so that the texts wrap
                    // the same either way.
                    width: parent.width - textsBar.width - 4
                    // Ends on a whole line; the bar beside it tells that more follows.
                    height: root.model.wholeLinesHeight(
                        parent.height - actions.height - parent.spacing,
                        title.lineEnds.concat(body.visible ? body.lineEnds.map(end => body.y + end) : []))
                    clip: true
                    contentWidth: width
                    contentHeight: textColumn.height
                    boundsBehavior: Flickable.StopAtBounds
                    // Beside the texts, clear of them.
                    ScrollBar.vertical: ScrollBar {
                        id: textsBar
                        objectName: "textsBar"
                        parent: card
                        x: message.x + message.width - width
                        y: message.y
                        height: texts.height
                        policy: texts.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }

                    Connections {
                        target: root.model
                        function onNoticeReplaced() { texts.contentY = 0 }
                    }

                    Column {
                        id: textColumn
                        width: texts.width
                        spacing: 6

                        Text {
                            id: title
                            objectName: "title"
                            // Where each line ends, from the layout itself.
                            property var lineEnds: []
                            onLineLaidOut: line => lineEnds = (line.number === 0 ? [] : lineEnds).concat(line.y + line.height)
                            width: parent.width
                            text: root.model.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: "white"
                            font: Theme.font(15, Font.Bold)
                        }
                        Text {
                            id: body
                            objectName: "body"
                            property var lineEnds: []
                            onLineLaidOut: line => lineEnds = (line.number === 0 ? [] : lineEnds).concat(line.y + line.height)
                            width: parent.width
                            visible: root.model.hasBody
                            text: root.model.body
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Qt.rgba(1, 1, 1, 0.78)
                            font: Theme.font(12.5, Font.Normal)
                        }
                    }
                }

                Row {
                    id: actions
                    objectName: "actions"
                    spacing: 12

                    AbstractButton {
                        id: action
                        objectName: "action"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.model.hasAction
                        leftPadding: 12
                        rightPadding: 12
                        topPadding: 7
                        bottomPadding: 7
                        Accessible.role: Accessible.Button
                        Accessible.name: root.model.actionLabel
                        background: Rectangle {
                            radius: height / 2
                            color: OnboardingStyle.lilac
                        }
                        contentItem: Row {
                            spacing: 7
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.model.actionLabel
                                textFormat: Text.PlainText
                                color: "black"
                                font: Theme.font(11, Font.Bold)
                            }
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "arrow.up.right"
                                pointSize: 9
                                color: "black"
                            }
                        }
                        onClicked: root.model.act()
                    }
                    AbstractButton {
                        objectName: "openHome"
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.role: Accessible.Button
                        Accessible.name: L10n.t("Início")
                        contentItem: Text {
                            text: L10n.t("Início")
                            color: Qt.rgba(1, 1, 1, 0.65)
                            font: Theme.font(11, Font.Medium)
                        }
                        onClicked: root.openHome()
                    }
                }
            }
        }
    }

    // Tells only that a notice is there: nothing to read, dismiss or open.
    Item {
        id: privateNotice
        objectName: "privateNotice"
        visible: root.model.form === "discreet"
        anchors.fill: parent
        readonly property real halfWidth: Math.max(0, (width - root.notchGap) / 2)
        Accessible.role: Accessible.StaticText
        Accessible.name: L10n.t("Jex tem um aviso")

        CompanionCharacter {
            objectName: "privateMascot"
            x: (privateNotice.halfWidth - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            width: 35
            height: 30
            tint: OnboardingStyle.lilac
            performance: "calm"
            trigger: 0
            active: false
        }
        Text {
            x: privateNotice.halfWidth + root.notchGap + (privateNotice.halfWidth - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            text: "Jex"
            color: OnboardingStyle.lilac
            font: Theme.font(12, Font.DemiBold)
            Accessible.ignored: true
        }
    }
}
