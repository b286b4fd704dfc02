import QtQuick
import QtQuick.Controls.Basic
import RodudoVirer

// How much personality the program shows: the mascot preview, the mascot's switches, the
// lock-screen card and the way into the usage window.
Column {
    id: root

    required property SettingsWindowModel model

    spacing: 20

    OnboardingSurface {
        width: root.width
        tint: SettingsStyle.lilac
        implicitHeight: Math.max(preview.height, pitch.implicitHeight) + 40

        AbstractButton {
            id: preview
            objectName: "mascotPreview"
            x: 20
            y: (parent.height - height) / 2
            width: 110
            height: 100
            Accessible.name: L10n.t("Dar um oi para o Pelda")
            onClicked: root.model.greetPreview()

            contentItem: CompanionCharacter {
                tint: OnboardingStyle.lilac
                performance: "giggle"
                trigger: root.model.smilePreview
            }
            background: null
        }
        Column {
            id: pitch
            x: preview.x + preview.width + 20
            y: (parent.height - height) / 2
            width: parent.width - x - 20
            spacing: 8

            Text {
                width: parent.width
                text: L10n.t("Poucos pixels. Muito humor.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.font(21, Font.Bold)
                color: "white"
            }
            Text {
                width: parent.width
                text: L10n.t("Um oi ao chegar, uma risada ao tocar e uma dança no play. Depois, sossego.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.font(12, Font.Normal)
                color: SettingsStyle.secondary
            }
        }
    }

    SettingsCard {
        width: root.width

        SettingsToggle {
            title: L10n.t("Sorriso no Início")
            detail: L10n.t("Um rosto que acompanha o que acontece no seu Mac.")
            icon: "face.smiling"
            tint: SettingsStyle.lilac
            checked: root.model.showSmile
            onToggled: on => root.model.showSmile = on
        }
        SettingsRowDivider {}
        SettingsToggle {
            title: L10n.t("Reações animadas")
            detail: L10n.t("Movimentos curtos ao interagir. Respeita Reduzir Movimento do macOS.")
            icon: "hand.wave"
            tint: SettingsStyle.mint
            checked: root.model.smileReactions
            onToggled: on => root.model.smileReactions = on
        }
    }

    SettingsBanner {
        width: root.width
        icon: "pin"
        title: L10n.t("Seu espaço, por perto.")
        detail: L10n.t("Use o alfinete na ilha para mantê-la aberta. Com várias atividades, toque nos ícones abaixo da notch para alternar.")
        tint: SettingsStyle.mint
    }

    SettingsCard {
        width: root.width
        tint: SettingsStyle.mint

        SettingsToggle {
            objectName: "lockScreenToggle"
            title: L10n.t("Música na tela bloqueada")
            detail: L10n.t("Mostra capa, faixa e controles ao bloquear o Mac com música tocando. Você pode pausar e retomar sem desbloquear.")
            icon: "lock.rectangle"
            tint: SettingsStyle.mint
            enabled: root.model.lockScreenMusicAvailable
            checked: root.model.lockScreenMusicAvailable && root.model.lockScreenMusic
            onToggled: on => root.model.lockScreenMusic = on
        }
    }

    SettingsFootnote {
        objectName: "lockScreenFootnote"
        visible: !root.model.lockScreenMusicAvailable
        text: L10n.t("O player da tela bloqueada não está disponível nesta versão do macOS.")
        icon: "info.circle"
    }

    SettingsNotice {
        objectName: "lockScreenNotice"
        width: root.width
        visible: root.model.lockScreenNoticeShown
        text: L10n.t("O player da tela bloqueada não está disponível nesta versão do macOS.")
        isError: true
    }

    AbstractButton {
        objectName: "usageButton"
        width: root.width
        implicitHeight: contentItem.implicitHeight
        Accessible.name: L10n.t("Abrir consumo no Dock")
        onClicked: root.model.openUsage()

        contentItem: SettingsBanner {
            icon: "drop.halffull"
            title: L10n.t("Consumo no Dock")
            detail: L10n.t("Veja as cotas reais dos seus assistentes com indicadores animados.")
            tint: SettingsStyle.lilac
        }
        background: null
        padding: 0
    }
}
