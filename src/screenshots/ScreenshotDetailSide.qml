pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The detail pane's side: the recognised text, then Annotate and the actions on the file.
Item {
    id: root

    required property ScreenshotDetailModel detail

    component ActionButton: AbstractButton {
        id: action

        required property string symbol
        required property string title

        leftPadding: 12
        rightPadding: 12
        topPadding: 9
        bottomPadding: 9
        Accessible.name: title
        contentItem: Row {
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: action.symbol
                pointSize: 11
                color: Theme.withOpacity("white", 0.85)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: action.title
                font: Theme.font(12, Font.Medium)
                color: Theme.withOpacity("white", 0.85)
            }
        }
        background: Rectangle {
            radius: 10
            color: Theme.withOpacity("white", action.down ? 0.1 : 0.06)
        }
    }

    Column {
        id: stack
        x: 16
        y: 16
        width: parent.width - 32
        height: parent.height - 32
        spacing: 12

        Row {
            id: heading
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "text.viewfinder"
                pointSize: 12
                color: Theme.magenta
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t("Texto extraído")
                font: Theme.font(12, Font.DemiBold)
                color: "white"
            }
        }

        Item {
            id: textArea
            width: parent.width
            height: stack.height - heading.height - actions.height - 2 * stack.spacing

            ScrollView {
                id: scroller
                anchors.fill: parent
                visible: root.detail.textState === ScreenshotDetailModel.Shown
                contentWidth: availableWidth
                ScrollBar.vertical.policy: ScrollBar.AsNeeded

                TextEdit {
                    objectName: "detailText"
                    width: scroller.availableWidth
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    text: root.detail.text
                    font: Theme.font(12, Font.Normal)
                    color: Theme.withOpacity("white", 0.8)
                    selectionColor: Theme.accent
                }
            }
            Row {
                objectName: "detailReading"
                visible: root.detail.textState === ScreenshotDetailModel.Reading
                spacing: 6
                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    running: parent.visible
                    implicitWidth: 16
                    implicitHeight: 16
                    padding: 0
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.t("Lendo…")
                    font: Theme.font(12, Font.Normal)
                    color: Theme.withOpacity("white", 0.5)
                }
            }
            Text {
                objectName: "detailNothingFound"
                visible: root.detail.textState === ScreenshotDetailModel.NothingFound
                text: L10n.t("Nada encontrado")
                font: Theme.font(12, Font.Normal)
                color: Theme.withOpacity("white", 0.5)
            }
        }

        Column {
            id: actions
            width: parent.width
            spacing: 12

            AbstractButton {
                id: annotate
                objectName: "detailAnnotate"
                width: parent.width
                enabled: root.detail.imageLoaded
                opacity: enabled ? 1 : 0.4
                leftPadding: 12
                rightPadding: 12
                topPadding: 9
                bottomPadding: 9
                Accessible.name: L10n.t("Anotar")
                onClicked: root.detail.annotate()
                contentItem: Row {
                    spacing: 6
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "pencil.tip.crop.circle"
                        pointSize: 12
                        color: "black"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.t("Anotar")
                        font: Theme.font(12, Font.DemiBold)
                        color: "black"
                    }
                }
                background: Rectangle {
                    radius: 10
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: Theme.brandStops[0].position; color: Theme.brandStops[0].color }
                        GradientStop { position: Theme.brandStops[1].position; color: Theme.brandStops[1].color }
                    }
                }
            }
            ActionButton {
                objectName: "detailCopyText"
                width: parent.width
                symbol: "doc.on.doc"
                title: L10n.t("Copiar texto")
                onClicked: root.detail.copyText()
            }
            ActionButton {
                objectName: "detailRemoveBackground"
                width: parent.width
                symbol: "person.crop.rectangle.badge.plus"
                title: L10n.t("Remover fundo")
                onClicked: root.detail.removeBackground()
            }
            Row {
                width: parent.width
                spacing: 8
                ActionButton {
                    objectName: "detailPng"
                    width: (parent.width - 8) / 2
                    symbol: "arrow.triangle.2.circlepath"
                    title: "PNG"
                    onClicked: root.detail.convert("png")
                }
                ActionButton {
                    objectName: "detailJpeg"
                    width: (parent.width - 8) / 2
                    symbol: "arrow.triangle.2.circlepath"
                    title: "JPEG"
                    onClicked: root.detail.convert("jpeg")
                }
            }
        }
    }
}
