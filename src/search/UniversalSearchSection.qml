pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// The island's search tab: the query field over the hits (or the recents while the query is
// blank), or the empty state. The keyboard drives it through the field; the list keeps the
// selected row in the middle of its view.
Item {
    id: root

    required property SearchHost host

    readonly property UniversalSearchModel search: UniversalSearchModel { host: root.host }
    readonly property bool animates: Theme.transitions && !Theme.reduceMotion

    readonly property int current: search.current

    Component.onCompleted: search.appear()
    onCurrentChanged: list.centre(current)

    SearchField {
        id: field
        width: parent.width
        search: root.search
    }

    Item {
        id: content
        anchors.top: field.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        SearchEmptyState {
            width: parent.width
            anchors.centerIn: parent
            visible: root.search.rows.length === 0
            search: root.search
        }

        Flickable {
            id: list
            objectName: "hitList"
            anchors.fill: parent
            visible: root.search.rows.length > 0
            contentHeight: listColumn.height + 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: listColumn
                width: list.width

                Text {
                    objectName: "sectionLabel"
                    x: 14
                    width: parent.width - 28
                    visible: text.length > 0
                    topPadding: 6
                    bottomPadding: 2
                    text: root.search.sectionLabel
                    font: Theme.spacedFont(9, Font.DemiBold, 0.5)
                    color: Theme.withOpacity("white", 0.35)
                }

                Column {
                    id: hitRows
                    x: 10
                    width: parent.width - 20
                    spacing: 4

                    Repeater {
                        id: hits
                        model: root.search.rows
                        delegate: SearchHitRow {
                            required property var modelData
                            row: modelData
                            width: hitRows.width
                            search: root.search
                        }
                    }
                }
            }

            // The selected row comes to the middle of the view each time the selection moves.
            NumberAnimation {
                id: scroll
                target: list
                property: "contentY"
                duration: 120
                easing.type: Easing.OutQuad
            }
            function centre(index: int) {
                const row = hits.itemAt(index)
                if (!row)
                    return
                const middle = hitRows.y + row.y + row.height / 2 - height / 2
                const to = Math.max(0, Math.min(middle, contentHeight - height))
                scroll.stop()
                if (root.animates) {
                    scroll.to = to
                    scroll.start()
                } else {
                    contentY = to
                }
            }
        }

        BottomFade {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: list.visible
            fadeHeight: 16
        }
    }
}
