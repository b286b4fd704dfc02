pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The window of a peek at a kept file. Escape or Space closes it.
Window {
    id: root

    required property PeldaPreview preview

    width: 720
    height: 540
    minimumWidth: 320
    minimumHeight: 240
    visible: preview.shown
    title: preview.name
    color: "#161618"
    onClosing: root.preview.close()

    Shortcut {
        sequences: ["Escape", "Space"]
        onActivated: root.preview.close()
    }
    // The text, once clicked into, takes both keys for itself before any shortcut sees them.
    function closeOnKey(event: KeyEvent) {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Space) {
            event.accepted = true
            root.preview.close()
        }
    }

    Image {
        anchors.fill: parent
        anchors.margins: 12
        visible: root.preview.kind === "image"
        source: visible ? root.preview.url : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: false
        autoTransform: true
    }

    ListView {
        objectName: "pdfPages"
        anchors.fill: parent
        anchors.margins: 12
        visible: root.preview.kind === "pdf"
        clip: true
        spacing: 12
        model: visible ? root.preview.pageCount : 0
        ScrollBar.vertical: ScrollBar {}
        delegate: PeldaPdfPage {
            id: page
            required property int index
            width: ListView.view.width
            height: page.width * page.aspect
            preview: root.preview
            pageIndex: page.index
        }
    }

    ScrollView {
        anchors.fill: parent
        anchors.margins: 12
        visible: root.preview.kind === "text"
        TextArea {
            objectName: "peekText"
            readOnly: true
            Keys.onPressed: event => root.closeOnKey(event)
            text: root.preview.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            font: Theme.monospacedFont(12, Font.Normal)
            color: "white"
            background: null
        }
    }

    Column {
        anchors.centerIn: parent
        visible: root.preview.kind === "file"
        spacing: 8
        PeldaThumbnail {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 128
            height: 128
            store: root.preview.store
            itemId: root.preview.itemId
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width - 48)
            text: root.preview.name
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font: Theme.font(14, Font.DemiBold)
            color: "white"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.preview.sizeText
            font: Theme.font(11, Font.Normal)
            color: Theme.withOpacity("white", 0.5)
        }
    }
}
