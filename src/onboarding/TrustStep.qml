pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import RodudoVirer

// The introduction's second step: what the program promises beside (wide) or above (narrow) the
// trust center. Focus lands on the headline.
FocusScope {
    id: root

    required property bool wide
    required property TrustCenterViewModel model

    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid
        width: root.width
        columns: root.wide ? 2 : 1
        columnSpacing: 38
        rowSpacing: 26

        Column {
            id: introduction
            objectName: "trustIntroduction"
            Layout.preferredWidth: root.wide ? 332 : root.width
            Layout.maximumWidth: Layout.preferredWidth
            Layout.alignment: Qt.AlignTop
            spacing: 0

            Row {
                spacing: 5
                bottomPadding: 20
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "lock.shield"
                    color: OnboardingStyle.lilac
                    pointSize: 9
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.t("SEU MAC. SUAS ESCOLHAS.")
                    textFormat: Text.PlainText
                    font: {
                        const eyebrow = Theme.monospacedFont(9, Font.DemiBold)
                        eyebrow.letterSpacing = 1.3
                        return eyebrow
                    }
                    color: OnboardingStyle.lilac
                }
            }

            Column {
                id: headline
                objectName: "trustHeadline"
                width: parent.width
                bottomPadding: 19
                focus: true
                activeFocusOnTab: true
                Accessible.role: Accessible.Heading
                Accessible.name: firstLine.text + " " + secondLine.text.replace("\n", " ")

                readonly property font headlineFont: {
                    const big = Theme.font(root.wide ? 43 : 36, Font.Bold)
                    big.letterSpacing = -1.7
                    return big
                }

                Text {
                    id: firstLine
                    width: parent.width
                    text: L10n.t("Pode entrar.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: headline.headlineFont
                    color: "white"
                    Accessible.ignored: true
                }
                GradientText {
                    id: secondLine
                    objectName: "trustHeadlineGradient"
                    text: L10n.t("Você tem\na chave.")
                    font: headline.headlineFont
                    startColor: OnboardingStyle.lilac
                    endColor: OnboardingStyle.mint
                    Accessible.ignored: true
                }
            }

            Text {
                width: parent.width
                text: L10n.t("O Pelda pede licença. E você decide o que faz sentido para a sua rotina.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: 22
                font: Theme.font(14, Font.Normal)
                color: OnboardingStyle.secondary
            }

            Item {
                width: parent.width
                height: 26
            }

            OnboardingSurface {
                width: parent.width
                height: privacy.implicitHeight + 38
                tint: OnboardingStyle.mint

                Column {
                    id: privacy
                    x: 19
                    y: 19
                    width: parent.width - 38
                    spacing: 12

                    Row {
                        spacing: 6
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "lock.shield.fill"
                            color: OnboardingStyle.mint
                            pointSize: 13
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.t("Privado por construção")
                            textFormat: Text.PlainText
                            font: Theme.font(13, Font.DemiBold)
                            color: OnboardingStyle.mint
                        }
                    }
                    Text {
                        width: parent.width
                        text: L10n.t("Seus clipes ficam cifrados no seu Mac, e as notas que você bloqueia também. Seus dados nunca saem sozinhos.")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.font(12, Font.Normal)
                        color: Theme.withOpacity("white", 0.88)
                    }
                    Text {
                        width: parent.width
                        text: L10n.t("A checagem de atualização é opcional. Compartilhar arquivos e abrir links são ações suas.")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.font(11, Font.Normal)
                        color: OnboardingStyle.secondary
                    }
                }
            }
        }

        TrustCenter {
            objectName: "trustCenter"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            model: root.model
        }
    }
}
