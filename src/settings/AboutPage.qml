pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// Who made the program and how to reach them: the hero, the privacy promise, the web page, the
// release notes and the feedback mail with their notices, and the credits.
Column {
    id: root

    required property SettingsWindowModel model
    readonly property AboutPageModel about: model.about

    spacing: 18

    OnboardingSurface {
        objectName: "aboutHero"
        width: root.width
        tint: SettingsStyle.lilac
        implicitHeight: hero.implicitHeight + 36

        Column {
            id: hero
            x: 18
            y: 18
            width: parent.width - 36
            spacing: 6

            SettingsCompanion {
                anchors.horizontalCenter: parent.horizontalCenter
                tint: SettingsStyle.lilac
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("Pequena notch. Grandes ideias.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.spacedFont(23, Font.Bold, -0.5)
                color: "white"
            }
            Text {
                objectName: "aboutVersion"
                width: parent.width
                topPadding: 3
                horizontalAlignment: Text.AlignHCenter
                text: root.about.versionLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.monospacedFont(11, Font.Normal)
                color: SettingsStyle.secondary
            }
            Text {
                width: parent.width
                bottomPadding: 12
                horizontalAlignment: Text.AlignHCenter
                // The maker's signature reads the same in every language.
                text: "by Tesmar Labs"
                textFormat: Text.PlainText
                font: Theme.font(10, Font.Medium)
                color: SettingsStyle.lilac
            }
        }
    }

    Text {
        width: root.width
        text: L10n.t("Sem conta e sem telemetria. Clipes e notas bloqueadas ficam cifrados neste Mac. Atualizações são opcionais; compartilhar arquivos e abrir links são ações suas.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeightMode: Text.FixedHeight
        lineHeight: 17
        font: Theme.font(12, Font.Normal)
        color: SettingsStyle.secondary
    }

    Column {
        width: root.width
        spacing: 10

        SettingsActionRow {
            objectName: "productPageRow"
            width: parent.width
            visible: root.about.productHost !== ""
            title: L10n.t("Site & suporte")
            detail: root.about.productHost
            symbol: "safari"
            trailing: "arrow.up.right"
            tint: SettingsStyle.lilac
            onClicked: root.about.openProductPage()
        }
        SettingsActionRow {
            objectName: "whatsNewRow"
            width: parent.width
            title: L10n.t("Novidades")
            detail: L10n.t("O que mudou nesta versão")
            symbol: "sparkles"
            trailing: "arrow.up.right"
            tint: SettingsStyle.peach
            onClicked: root.about.showWhatsNew()
        }
        SettingsActionRow {
            objectName: "feedbackRow"
            width: parent.width
            visible: root.about.feedbackShown
            title: L10n.t("Enviar feedback")
            detail: L10n.t("Abre seu e-mail com o ambiente já preenchido")
            symbol: "envelope"
            trailing: "arrow.up.right"
            tint: SettingsStyle.mint
            onClicked: root.about.sendFeedback()
        }
    }

    SettingsNotice {
        objectName: "linkNotice"
        width: root.width
        visible: root.about.linkFailed
        text: root.about.linkNotice
        isError: true
    }

    SettingsNotice {
        objectName: "feedbackNotice"
        width: root.width
        visible: root.about.feedbackCopied
        text: L10n.t("Sem app de e-mail disponível. O endereço e a mensagem foram copiados para você colar.")
    }

    Column {
        width: root.width
        spacing: 8

        Repeater {
            model: [L10n.t("Créditos: Qt 6, OpenSSL, libsecret, libplist, libpulse, libcanberra, Linux-PAM, Tesseract, libical, libheif, giflib, OpenCV e os ícones Material Symbols do Google, software de terceiros sob suas licenças de código aberto."),
                    L10n.t("Tela bloqueada: integração baseada em MPRIS pelo D-Bus, via Qt; no Linux, quem cuida da tela bloqueada é o bloqueador de tela do sistema.")]
            Text {
                id: credit
                required property string modelData
                width: root.width
                text: credit.modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: 15
                font: Theme.font(10.5, Font.Normal)
                color: SettingsStyle.secondary
            }
        }
    }
}
