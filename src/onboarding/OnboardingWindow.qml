pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The first-run introduction: the wordmark and the step markers, the step's content in a scroll
// area, and the footer that moves between the steps. Any way of closing it ends the introduction.
StandaloneWindow {
    id: root

    required property OnboardingViewModel model
    readonly property bool wide: root.model.isWide(root.width)
    readonly property real sidePadding: wide ? 36 : 24

    title: "Tesmar Pelda"
    flags: Qt.Window | Qt.CustomizeWindowHint | Qt.WindowTitleHint | Qt.WindowCloseButtonHint
           | Qt.WindowMaximizeButtonHint

    Binding {
        target: root.model
        property: "windowActive"
        value: root.active
    }

    Component.onCompleted: root.model.appear()

    Connections {
        target: root.model
        function onFinishRequested() {
            root.close()
        }
        function onStepChanged() {
            scroll.contentY = 0
            if (Theme.transitions && root.model.animates)
                stepEntrance.restart()
        }
        function onHeadingFocusRequested() {
            if (root.model.step === 0)
                welcome.forceActiveFocus()
            else
                trust.forceActiveFocus()
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: root.model.primary()
    }
    Shortcut {
        sequence: "Ctrl+Left"
        onActivated: root.model.back()
    }

    AuroraBackground {
        anchors.fill: parent
        topColor: Theme.violet
        bottomColor: Theme.cyan
        topOpacity: 0.2
        bottomOpacity: 0.09
        topRadius: 850
        bottomRadius: 700
    }

    MouseArea {
        anchors.fill: parent
        onPressed: root.startSystemMove()
    }

    OnboardingHeader {
        id: header
        x: root.sidePadding
        y: 24
        width: root.width - 2 * root.sidePadding
        model: root.model
    }

    Flickable {
        id: scroll
        objectName: "onboardingScroll"
        x: root.sidePadding
        y: header.y + header.height + 18
        width: root.width - 2 * root.sidePadding
        height: footer.y - 16 - y
        clip: true
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Item {
            id: content
            objectName: "onboardingContent"
            width: scroll.width
            height: Math.max(stepContent.height + 24, root.model.minimumContentHeight(root.contentItem.height))

            // Both steps stay made while the window is open, so going back finds the welcome as
            // it was left.
            Item {
                id: stepContent
                objectName: "onboardingStep"
                width: parent.width
                height: root.model.step === 0 ? welcome.implicitHeight : trust.implicitHeight
                y: Math.max(12, (parent.height - height) / 2) + (root.model.appeared || Theme.reduceMotion ? 0 : 12)
                opacity: root.model.appeared ? 1 : 0

                WelcomeStep {
                    id: welcome
                    visible: root.model.step === 0
                    wide: root.wide
                    width: scroll.width
                }

                TrustStep {
                    id: trust
                    visible: root.model.step !== 0
                    wide: root.wide
                    width: scroll.width
                    model: root.model.trust
                }

                Behavior on opacity {
                    enabled: Theme.transitions && root.model.animates
                    SpringAnimation { spring: root.model.springStiffness; damping: root.model.springDamping; epsilon: 0.01 }
                }
                Behavior on y {
                    enabled: Theme.transitions && root.model.animates
                    SpringAnimation { spring: root.model.springStiffness; damping: root.model.springDamping; epsilon: 0.25 }
                }
                SpringAnimation {
                    id: stepEntrance
                    target: stepContent
                    property: "opacity"
                    from: 0
                    to: 1
                    spring: root.model.springStiffness
                    damping: root.model.springDamping
                    epsilon: 0.01
                }
            }
        }
    }

    OnboardingFooter {
        id: footer
        x: root.sidePadding
        // The window's own height holds its menu bar too.
        y: root.contentItem.height - 22 - height
        width: root.width - 2 * root.sidePadding
        model: root.model
        wide: root.wide
    }
}
