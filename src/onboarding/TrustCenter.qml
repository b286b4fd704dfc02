pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// Everything here is optional: one card per permission with its state and its one action, the
// launch-at-login switch, and what works without them.
Column {
    id: root

    required property TrustCenterViewModel model

    spacing: 12

    Text {
        width: root.width
        text: L10n.t("Só o que combina com você")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.font(17, Font.DemiBold)
        color: "white"
    }

    Text {
        width: root.width
        bottomPadding: 5
        text: L10n.t("Tudo aqui é opcional. Você pode mudar depois em Configurações.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.font(11.5, Font.Normal)
        color: OnboardingStyle.secondary
    }

    Repeater {
        model: root.model.cards

        PermissionCard {
            width: root.width
            onPressed: anchorName => root.model.press(anchorName)
        }
    }

    OnboardingSurface {
        width: root.width
        height: login.implicitHeight + 30
        tint: "white"

        Column {
            id: login
            x: 15
            y: 15
            width: parent.width - 30
            spacing: 12

            Item {
                width: parent.width
                implicitHeight: Math.max(loginLabel.implicitHeight, loginSwitch.implicitHeight)

                Row {
                    id: loginLabel
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "sun.max"
                        color: "white"
                        pointSize: 12
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.t("Abrir no login")
                        textFormat: Text.PlainText
                        font: Theme.font(12, Font.Medium)
                        color: "white"
                    }
                }

                Switch {
                    id: loginSwitch
                    objectName: "loginSwitch"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    padding: 0
                    checked: root.model.loginOn
                    Accessible.name: L10n.t("Abrir no login")
                    onToggled: {
                        root.model.setLogin(checked)
                        // It shows what the desktop did, which may not be what was asked.
                        checked = Qt.binding(() => root.model.loginOn)
                    }

                    indicator: Rectangle {
                        implicitWidth: 32
                        implicitHeight: 18
                        radius: 9
                        color: loginSwitch.checked ? Theme.accent : Theme.withOpacity("white", 0.16)
                        border.width: 1
                        border.color: Theme.withOpacity("white", Theme.increasedContrast ? 0.6 : 0.12)

                        Rectangle {
                            x: loginSwitch.checked ? parent.width - width - 2 : 2
                            y: 2
                            width: 14
                            height: 14
                            radius: 7
                            color: "white"
                            Behavior on x {
                                enabled: Theme.transitions && !Theme.reduceMotion
                                NumberAnimation { duration: 160; easing.type: Easing.OutQuad }
                            }
                        }
                    }
                }
            }

            Text {
                objectName: "loginNotice"
                visible: root.model.loginFeedback
                width: parent.width
                text: L10n.t("O macOS não confirmou a mudança. Confira os Itens de Início nos Ajustes do Sistema.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.font(11, Font.Normal)
                color: OnboardingStyle.lilac
            }
        }
    }

    Text {
        x: 3
        width: root.width - 6
        text: L10n.t("Notas bloqueadas usam Touch ID. A busca ⌥Espaço funciona sem Acessibilidade.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeightMode: Text.FixedHeight
        lineHeight: 15
        font: Theme.font(10.5, Font.Normal)
        color: OnboardingStyle.secondary
    }
}
