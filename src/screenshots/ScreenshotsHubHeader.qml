pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The hub's header: the tilted icon, the title with the count of all listed screenshots, the
// search over names and recognised text, and the button that recognises every screenshot.
Item {
    id: root

    required property ScreenshotsHubModel hub

    implicitHeight: Math.max(54, titles.implicitHeight)

    Rectangle {
        id: icon
        width: 54
        height: 54
        radius: 18
        rotation: -5
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.magenta }
            GradientStop { position: 1; color: Theme.cyan }
        }
        SymbolIcon {
            anchors.centerIn: parent
            rotation: 10
            name: "camera.macro"
            pointSize: 23
            color: "white"
        }
    }

    Column {
        id: titles
        anchors.left: icon.right
        anchors.leftMargin: 14
        anchors.right: search.left
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Row {
            spacing: 9
            Text {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                // Short of room, the title gets smaller before it reaches the search.
                width: Math.min(implicitWidth, titles.width - countBadge.width - parent.spacing)
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: 17
                elide: Text.ElideRight
                text: L10n.t("Seu mural de momentos")
                font: Theme.font(25, Font.Bold)
                color: "white"
            }
            Rectangle {
                id: countBadge
                anchors.verticalCenter: parent.verticalCenter
                width: countLabel.implicitWidth + 16
                height: countLabel.implicitHeight + 8
                radius: height / 2
                color: Theme.withOpacity("white", 0.1)
                Text {
                    id: countLabel
                    objectName: "hubCount"
                    anchors.centerIn: parent
                    text: root.hub.count
                    font: Theme.font(12, Font.Bold)
                    color: Theme.withOpacity("white", 0.8)
                }
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: L10n.t("Capturas, ideias e aquele detalhe que você sabia que ia esquecer.")
            font: Theme.font(12, Font.Normal)
            color: Theme.withOpacity("white", 0.52)
        }
    }

    Rectangle {
        id: search
        anchors.right: indexButton.left
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 12 + glass.width + 6 + field.width + 6 + 14 + 12
        height: 34
        radius: height / 2
        color: Theme.withOpacity("white", 0.06)
        border.width: 1
        border.color: Theme.withOpacity("white", 0.1)

        SymbolIcon {
            id: glass
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "magnifyingglass"
            pointSize: 13
            color: Theme.cyan
        }
        TextField {
            id: field
            objectName: "hubSearch"
            anchors.left: glass.right
            anchors.leftMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            // Wide enough for its placeholder in either language.
            width: Math.max(220, Math.ceil(placeholderMetrics.boundingRect.width) + 8)
            padding: 0
            background: null
            placeholderText: L10n.t("Buscar por nome ou texto na imagem")
            placeholderTextColor: Theme.withOpacity("white", 0.35)
            color: "white"
            font: Theme.font(13, Font.Normal)
            text: root.hub.query
            onTextEdited: root.hub.query = text
            TextMetrics {
                id: placeholderMetrics
                font: field.font
                text: field.placeholderText
            }
        }
        AbstractButton {
            objectName: "hubClearQuery"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: root.hub.showsClear
            width: 14
            height: 14
            hoverEnabled: true
            Accessible.name: L10n.t("Limpar busca")
            onClicked: root.hub.clearQuery()
            background: null
            contentItem: SymbolIcon {
                name: "xmark.circle.fill"
                pointSize: 13
                color: Theme.withOpacity("white", 0.45)
            }
            IslandToolTip { text: L10n.t("Limpar busca") }
        }
    }

    AbstractButton {
        id: indexButton
        objectName: "hubIndexAll"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        enabled: !root.hub.indexing
        opacity: enabled ? 1 : 0.6
        hoverEnabled: true
        leftPadding: 12
        rightPadding: 12
        topPadding: 8
        bottomPadding: 8
        Accessible.name: root.hub.indexLabel
        onClicked: root.hub.indexAll()
        background: BrandCapsule {}
        contentItem: Row {
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "text.viewfinder"
                pointSize: 12
                color: "black"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.hub.indexLabel
                font: Theme.font(12, Font.DemiBold)
                color: "black"
            }
        }
        IslandToolTip { text: L10n.t("Roda OCR em todas as capturas pra buscar por texto") }
    }
}
