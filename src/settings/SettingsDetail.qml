import QtQuick
import RodudoVirer

// The page shown: its header (kicker, title, subtitle, badge), a hairline and the page's content,
// which scrolls and opens at its top. A new page fades in unless motion is reduced or the window
// is inactive.
Item {
    id: root

    required property SettingsWindowModel model
    readonly property var page: model.page

    Connections {
        target: root.model
        function onHeadingFocusRequested() { heading.forceActiveFocus() }
        function onSectionChanged() {
            scroller.contentY = 0
            if (Theme.transitions && !Theme.reduceMotion && root.model.windowActive)
                fadeIn.restart()
        }
    }

    Item {
        id: header
        x: 28
        y: 30
        width: root.width - 56
        height: Math.max(texts.implicitHeight, badge.height)

        Column {
            id: texts
            width: parent.width - badge.width - 15
            spacing: 8

            Text {
                text: L10n.t("DO SEU JEITO")
                textFormat: Text.PlainText
                font: Theme.spacedFont(9, Font.DemiBold, 1.8)
                color: root.page.accent
            }
            Text {
                id: heading
                objectName: "pageTitle"
                width: parent.width
                text: root.page.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.spacedFont(28, Font.Bold, -0.7)
                color: "white"
                activeFocusOnTab: true
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                width: parent.width
                text: root.page.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.font(12.5, Font.Normal)
                color: SettingsStyle.secondary
            }
        }
        OnboardingSymbol {
            id: badge
            anchors.right: parent.right
            name: root.page.symbol
            color: root.page.accent
            size: 48
        }
    }

    Rectangle {
        id: hairline
        x: 28
        y: header.y + header.height + 24
        width: root.width - 56
        height: 1
        color: Theme.withOpacity("white", 0.1)
    }

    Flickable {
        id: scroller
        objectName: "pageScroller"
        y: hairline.y + 1
        width: root.width
        height: root.height - y
        contentHeight: pageLoader.height + 56
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: pageLoader
            objectName: "pageContent"
            x: 28
            y: 28
            width: Math.min(720, root.width - 56)

            NumberAnimation on opacity {
                id: fadeIn
                running: false
                from: 0
                to: 1
                duration: 200
                easing.type: Easing.InOutQuad
            }

            Loader {
                width: parent.width
                active: root.model.section === "appearance"
                visible: active
                Component.onCompleted: setSource(Qt.resolvedUrl("AppearancePage.qml"), {model: root.model})
            }
            Loader {
                width: parent.width
                active: root.model.section === "automation"
                visible: active
                Component.onCompleted: setSource(Qt.resolvedUrl("AutomationPage.qml"), {model: root.model})
            }
            Loader {
                width: parent.width
                active: root.model.section === "system"
                visible: active
                Component.onCompleted: setSource(Qt.resolvedUrl("SystemPage.qml"), {model: root.model})
            }
            Loader {
                width: parent.width
                active: root.model.section === "privacy"
                visible: active
                Component.onCompleted: setSource(Qt.resolvedUrl("PrivacyPage.qml"), {model: root.model})
            }
            Loader {
                width: parent.width
                active: root.model.section === "about"
                visible: active
                Component.onCompleted: setSource(Qt.resolvedUrl("AboutPage.qml"), {model: root.model})
            }
            Loader {
                width: parent.width
                active: root.model.section === "recap" && root.model.recap !== null
                visible: active
                Component.onCompleted: setSource(Qt.resolvedUrl("../recap/RecapView.qml"), {recap: root.model.recap})
            }
            Loader {
                width: parent.width
                active: root.model.section === "recap" && root.model.recap === null
                visible: active
                sourceComponent: SettingsEmptyState {
                    objectName: "recapUnavailable"
                    title: L10n.t("Recap indisponível")
                    detail: L10n.t("Não foi possível acessar os dados deste resumo nesta janela.")
                    icon: "chart.bar"
                }
            }
        }
    }
}
