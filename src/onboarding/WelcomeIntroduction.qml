pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// The introduction column of an onboarding step: eyebrow, two-line headline, lead, then the
// benefits (welcome) or the privacy card (second step). Every text wraps and grows; none is cut.
Column {
    id: root

    required property WelcomeStepModel model
    readonly property var privacyCard: model.privacyCard

    spacing: 0

    Item {
        width: root.width
        height: eyebrow.height + 20
        Row {
            id: eyebrow
            width: parent.width
            spacing: 5
            SymbolIcon {
                id: eyebrowSymbol
                y: (eyebrowText.font.pixelSize * 1.2 - height) / 2
                name: root.model.eyebrowSymbol
                color: OnboardingStyle.lilac
                pointSize: 9
            }
            Text {
                id: eyebrowText
                width: eyebrow.width - eyebrowSymbol.width - eyebrow.spacing
                text: root.model.eyebrow
                wrapMode: Text.Wrap
                color: OnboardingStyle.lilac
                font.family: Theme.monospacedFont(9, Font.DemiBold).family
                font.pixelSize: 9
                font.weight: Font.DemiBold
                font.letterSpacing: 1.3
            }
        }
    }

    Item {
        width: root.width
        height: headline.height + 19
        Column {
            id: headline
            objectName: "welcomeHeadline"
            width: parent.width
            Accessible.role: Accessible.Heading
            Accessible.name: root.model.headlineAccessible
            Text {
                width: headline.width
                text: root.model.headlineFirst
                wrapMode: Text.Wrap
                color: "white"
                font: Theme.spacedFont(root.model.headlineSize, Font.Bold, -1.7)
                Accessible.ignored: true
            }
            GradientText {
                objectName: "welcomeHeadlineSecond"
                width: headline.width
                height: implicitHeight
                text: root.model.headlineSecond
                font: Theme.spacedFont(root.model.headlineSize, Font.Bold, -1.7)
                startColor: OnboardingStyle.lilac
                endColor: OnboardingStyle.mint
                Accessible.ignored: true
            }
        }
    }

    Text {
        width: root.width
        text: root.model.lead
        wrapMode: Text.Wrap
        color: OnboardingStyle.secondary
        font: Theme.font(14, Font.Normal)
        lineHeightMode: Text.FixedHeight
        lineHeight: 14 * 1.2 + 5
    }

    Column {
        visible: !root.model.showsPrivacyCard
        topPadding: 28
        width: root.width
        spacing: 17
        Repeater {
            model: root.model.benefits
            delegate: Row {
                id: benefit
                required property var modelData
                width: root.width
                spacing: 11
                OnboardingSymbol {
                    id: benefitSymbol
                    name: benefit.modelData.symbol
                    color: OnboardingStyle.lilac
                    size: 32
                }
                Column {
                    width: benefit.width - benefitSymbol.width - benefit.spacing
                    spacing: 4
                    Text {
                        width: parent.width
                        text: benefit.modelData.title
                        wrapMode: Text.Wrap
                        color: "white"
                        font: Theme.font(12, Font.DemiBold)
                    }
                    Text {
                        width: parent.width
                        text: benefit.modelData.detail
                        wrapMode: Text.Wrap
                        color: OnboardingStyle.secondary
                        font: Theme.font(11, Font.Normal)
                    }
                }
            }
        }
    }

    Item {
        visible: root.model.showsPrivacyCard
        width: root.width
        height: visible ? privacy.height + 26 : 0
        OnboardingSurface {
            id: privacy
            y: 26
            width: parent.width
            height: privacyLines.height + 38
            tint: OnboardingStyle.mint
            Column {
                id: privacyLines
                x: 19
                y: 19
                width: privacy.width - 38
                spacing: 12
                Row {
                    width: parent.width
                    spacing: 6
                    SymbolIcon {
                        id: privacySymbol
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.privacyCard.symbol
                        color: OnboardingStyle.mint
                        pointSize: 13
                    }
                    Text {
                        width: parent.width - privacySymbol.width - parent.spacing
                        text: root.privacyCard.heading
                        wrapMode: Text.Wrap
                        color: OnboardingStyle.mint
                        font: Theme.font(13, Font.DemiBold)
                    }
                }
                Text {
                    width: parent.width
                    text: root.privacyCard.body
                    wrapMode: Text.Wrap
                    color: Theme.withOpacity("white", 0.88)
                    font: Theme.font(12, Font.Normal)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 12 * 1.2 + 3
                }
                Text {
                    width: parent.width
                    text: root.privacyCard.note
                    wrapMode: Text.Wrap
                    color: OnboardingStyle.secondary
                    font: Theme.font(11, Font.Normal)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 11 * 1.2 + 3
                }
            }
        }
    }
}
