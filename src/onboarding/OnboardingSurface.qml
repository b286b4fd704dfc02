import QtQuick
import RodudoVirer

// The tinted card of the onboarding and settings windows. It adds no padding: the content
// placed inside pads itself.
Item {
    id: root

    property color tint: OnboardingStyle.lilac
    readonly property var look: OnboardingStyle.surfaceLook(tint, Theme.reduceTransparency,
                                                            Theme.increasedContrast)
    default property alias content: contentArea.data

    implicitWidth: contentArea.childrenRect.width
    implicitHeight: contentArea.childrenRect.height

    Rectangle {
        anchors.fill: parent
        radius: root.look.cornerRadius
        color: root.look.fill
        border.width: 1
        border.color: root.look.border
    }

    Item {
        id: contentArea
        anchors.fill: parent
    }
}
