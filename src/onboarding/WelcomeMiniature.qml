import QtQuick
import QtQuick.Shapes
import RodudoVirer

// What the expanded mini notch shows for each feature: files landing in the tray, a search
// field with what it finds, a focus ring. The one of the selected feature fades in.
Item {
    id: root

    required property WelcomePlaygroundModel model
    property color accent: model.accent
    property bool springs: false

    Accessible.ignored: true

    component Miniature: Item {
        id: miniature
        required property string feature
        required property WelcomePlaygroundModel model
        required property bool springs
        anchors.fill: parent
        opacity: model.notchContent === feature ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: miniature.springs
            SpringAnimation { spring: miniature.model.springStiffness; damping: miniature.model.springDamping; epsilon: 0.01 }
        }
    }

    Miniature {
        feature: "pelda"
        model: root.model
        springs: root.springs
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            topPadding: 10
            spacing: 12
            Row {
                spacing: 9
                OnboardingSymbol { name: "doc.fill"; color: root.accent; size: 34 }
                OnboardingSymbol { name: "photo.fill"; color: OnboardingStyle.mint; size: 34 }
                OnboardingSymbol { name: "folder.fill"; color: root.accent; size: 34 }
            }
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "tray"
                color: root.accent
                pointSize: 20
            }
        }
    }

    Miniature {
        feature: "search"
        model: root.model
        springs: root.springs
        Column {
            x: 20
            width: parent.width - 40
            anchors.verticalCenter: parent.verticalCenter
            topPadding: 8
            spacing: 13
            Rectangle {
                width: parent.width
                height: field.height + 20
                radius: 10
                color: Theme.withOpacity("white", 0.07)
                Row {
                    id: field
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "magnifyingglass"
                        color: root.accent
                        pointSize: 13
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.searchPlaceholder
                        color: OnboardingStyle.secondary
                        font: Theme.font(11, Font.Normal)
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 15
                SymbolIcon { name: "note.text"; color: root.accent; pointSize: 12 }
                SymbolIcon { name: "doc.on.clipboard"; color: root.accent; pointSize: 12 }
                SymbolIcon { name: "photo"; color: root.accent; pointSize: 12 }
            }
        }
    }

    Miniature {
        feature: "focus"
        model: root.model
        springs: root.springs
        Item {
            id: ring
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 4.5
            width: 62
            height: 62
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 4
                border.color: Theme.withOpacity(root.accent, 0.16)
            }
            // Almost three quarters of the ring, from the top clockwise.
            Shape {
                anchors.fill: parent
                ShapePath {
                    fillColor: "transparent"
                    strokeColor: root.accent
                    strokeWidth: 4
                    capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        centerX: ring.width / 2
                        centerY: ring.height / 2
                        radiusX: ring.width / 2 - 2
                        radiusY: ring.height / 2 - 2
                        startAngle: -90
                        sweepAngle: 360 * 0.72
                    }
                }
            }
            SymbolIcon {
                anchors.centerIn: parent
                name: "leaf.fill"
                color: root.accent
                pointSize: 23
            }
        }
    }
}
