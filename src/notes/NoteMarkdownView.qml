pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// A note's text drawn as read-only markdown, one block per line: gaps, checklist rows, headings,
// quotes, bullets and paragraphs. It changes nothing itself: a box click and a note-link click go
// to the owner; web and mail links go to the desktop.
Column {
    id: root

    property string text
    property color tint: Theme.accent

    signal checkToggled(int index)
    signal noteLinkOpened(string title)

    spacing: 5

    // Rich text takes its link colour from a style sheet, not from `linkColor`.
    readonly property string linkStyle: "<style>a { color: " + tint + "; text-decoration: none; }</style>"

    // The capitals of the box's size.
    TextMetrics {
        id: capitals
        font: Theme.font(13, Font.Normal)
        text: "H"
    }

    NoteMarkdownModel {
        id: markdown
        text: root.text
        onCheckToggled: index => root.checkToggled(index)
        onNoteLinkOpened: title => root.noteLinkOpened(title)
    }

    Repeater {
        model: markdown.blocks
        delegate: Item {
            id: line
            required property var modelData
            readonly property string kind: modelData.kind
            // Where the text starts: after the box, the dot or the quote's bar.
            readonly property real indent: kind === "checklist" ? box.width + 7
                                           : kind === "bullet" ? 11
                                           : kind === "quote" ? 10 : 0

            width: root.width
            implicitHeight: kind === "gap" ? 4 : Math.max(inline.implicitHeight, box.visible ? box.y + box.height : 0)

            Rectangle {
                visible: line.kind === "quote"
                width: 2
                height: parent.height
                color: Theme.withOpacity(root.tint, 0.5)
            }
            // The dot rests 2 points above the text's first baseline.
            Rectangle {
                objectName: "bulletDot"
                visible: line.kind === "bullet"
                y: inline.y + inline.baselineOffset - 2 - height
                width: 4
                height: 4
                radius: 2
                color: Theme.withOpacity("white", 0.4)
            }
            AbstractButton {
                id: box
                objectName: "checkBox"
                visible: line.kind === "checklist"
                // The box stands on the first baseline as a glyph of its size would: centred on
                // that size's capitals.
                y: inline.y + inline.baselineOffset - capitals.tightBoundingRect.height / 2 - height / 2
                Accessible.role: Accessible.CheckBox
                Accessible.checked: line.modelData.ticked
                Accessible.name: inline.text
                onClicked: markdown.toggleCheck(line.modelData.index)
                background: null
                contentItem: SymbolIcon {
                    name: line.modelData.ticked ? "checkmark.square.fill" : "square"
                    pointSize: 13
                    color: line.modelData.ticked ? root.tint : Theme.withOpacity("white", 0.5)
                }
            }
            Text {
                id: inline
                objectName: line.kind
                visible: line.kind !== "gap"
                x: line.indent
                width: line.width - x
                topPadding: line.kind === "heading" ? 2 : 0
                text: root.linkStyle + line.modelData.richText
                // The rich text is built with every character of the note escaped: markup written
                // in a note never becomes live.
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                font.pixelSize: Math.round(line.modelData.fontSize)
                font.weight: line.modelData.bold ? Font.Bold : Font.Normal
                font.italic: line.modelData.italic
                font.strikeout: line.modelData.struck
                color: Theme.withOpacity("white", line.modelData.textOpacity)
                onLinkActivated: link => markdown.activateLink(link)
                HoverHandler {
                    enabled: inline.hoveredLink !== ""
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }
    }
}
