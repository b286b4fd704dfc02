import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// The interface language, launch at login, updates and the replay of the introduction.
Column {
    id: root

    required property SettingsWindowModel model

    spacing: 20

    SettingsGroupLabel {
        title: L10n.t("UM PELDA QUE FALA A SUA LÍNGUA")
    }

    SettingsCard {
        width: root.width

        Item {
            width: parent.width
            implicitHeight: Math.max(globe.height, languageButton.height) + 34

            OnboardingSymbol {
                id: globe
                anchors.verticalCenter: parent.verticalCenter
                name: "globe"
                color: OnboardingStyle.lilac
                size: 34
            }
            Text {
                x: globe.width + 12
                width: languageButton.x - x - 8
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t("Idioma")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.font(13, Font.Medium)
                color: "white"
            }
            OnboardingButton {
                id: languageButton
                objectName: "languageButton"
                x: parent.width - width
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.languageLabel
                symbol: "chevron.up.chevron.down"
                Accessible.name: L10n.t("Idioma")
                Accessible.role: Accessible.ComboBox
                onClicked: root.menu().popup(languageButton, Qt.point(0, height + 4), root.model.languageMenu())
            }
        }
    }

    SettingsGroupLabel {
        title: L10n.t("NO RITMO DO SEU MAC")
    }

    SettingsCard {
        width: root.width

        SettingsToggle {
            objectName: "loginToggle"
            title: L10n.t("Abrir no login")
            detail: L10n.t("Seu cantinho pronto quando você chegar.")
            icon: "sun.max"
            tint: SettingsStyle.peach
            checked: root.model.loginOn
            onToggled: on => root.model.requestLogin(on)
        }
    }

    SettingsNotice {
        objectName: "loginNotice"
        width: root.width
        visible: root.model.loginFailed
        text: L10n.t("O macOS não confirmou a mudança. Confira os Itens de Início nos Ajustes do Sistema.")
        isError: true
    }

    SettingsGroupLabel {
        visible: root.model.updatesAvailable
        title: L10n.t("Atualizações")
    }

    SettingsCard {
        objectName: "updatesCard"
        width: root.width
        visible: root.model.updatesAvailable

        SettingsToggle {
            title: L10n.t("Buscar atualizações automaticamente")
            detail: L10n.t("Deixe o Pelda verificar quando há uma versão nova.")
            icon: "arrow.triangle.2.circlepath"
            tint: SettingsStyle.lilac
            checked: root.model.automaticUpdateChecks
            onToggled: on => root.model.automaticUpdateChecks = on
        }
        SettingsRowDivider {}
        SettingsToggle {
            objectName: "betaToggle"
            title: L10n.t("Participar do beta")
            detail: L10n.t("Recebe versões de teste — mais cedo, menos estáveis. O filtro é local; nada muda no que o servidor vê.")
            icon: "flask"
            tint: SettingsStyle.peach
            checked: root.model.betaChannel
            onToggled: on => root.model.betaChannel = on
        }
        SettingsRowDivider {}
        Item {
            width: parent.width
            implicitHeight: checkNow.height + 30

            Text {
                objectName: "versionText"
                width: checkNow.x - 10
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.versionText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.monospacedFont(12, Font.Normal)
                color: SettingsStyle.secondary
            }
            OnboardingButton {
                id: checkNow
                objectName: "checkNowButton"
                x: parent.width - width
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t("Buscar agora")
                enabled: root.model.canCheckForUpdates
                onClicked: root.model.checkForUpdates()
            }
        }
    }

    SettingsFootnote {
        objectName: "updatesFootnote"
        visible: !root.model.updatesAvailable
        text: L10n.t("A atualização automática está disponível no app distribuído.")
        icon: "arrow.down.app"
    }

    SettingsActionRow {
        objectName: "replayRow"
        width: root.width
        title: L10n.t("Refazer apresentação")
        detail: L10n.t("Rever as permissões e a privacidade (Trust Center)")
        symbol: "sparkles.rectangle.stack"
        tint: SettingsStyle.lilac
        onClicked: root.model.replayOnboarding()
    }

    // The language menu, made the first time it opens.
    property IslandMenu madeMenu: null
    function menu(): IslandMenu {
        if (!madeMenu)
            madeMenu = menuComponent.createObject(root.Window.contentItem) as IslandMenu
        return madeMenu
    }
    Component {
        id: menuComponent
        IslandMenu {
            onChosen: action => root.model.language = action
        }
    }
}
