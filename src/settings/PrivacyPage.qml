import QtQuick
import QtQuick.Templates as T
import RodudoVirer

// What the program keeps here and what the user can do with it: the crash report card, the
// local switches, the inventory and the backup, restore and erase actions with their dialogs.
Column {
    id: root

    required property SettingsWindowModel model
    readonly property var automation: model.automation
    readonly property PrivacyPageModel privacy: model.privacy

    spacing: 20
    Component.onCompleted: privacy.panelShown()

    SettingsBanner {
        width: root.width
        icon: "lock.shield"
        title: L10n.t("Você continua com a chave.")
        detail: L10n.t("Clipes e notas bloqueadas ficam cifrados neste Mac. Você controla o que guarda e compartilha.")
        tint: SettingsStyle.mint
    }

    OnboardingSurface {
        objectName: "crashCard"
        width: root.width
        visible: root.privacy.hasCrashReport
        tint: SettingsStyle.rose
        implicitHeight: crashTexts.implicitHeight + 38

        Column {
            id: crashTexts
            x: 19
            y: 19
            width: parent.width - 38
            spacing: 13

            Row {
                spacing: 6
                SymbolIcon {
                    name: "exclamationmark.triangle"
                    color: SettingsStyle.rose
                    pointSize: 12
                }
                Text {
                    text: L10n.t("A última execução terminou inesperadamente")
                    textFormat: Text.PlainText
                    font: Theme.font(13, Font.DemiBold)
                    color: SettingsStyle.rose
                }
            }
            Text {
                width: parent.width
                text: L10n.t("Um relatório local (sem seus dados) foi guardado. Copie e cole no suporte pra ajudar a corrigir.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.2
                font: Theme.font(12, Font.Normal)
                color: SettingsStyle.secondary
            }
            Row {
                spacing: 10
                OnboardingButton {
                    objectName: "copyReportButton"
                    symbol: root.privacy.reportCopied ? "checkmark" : "doc.on.doc"
                    text: root.privacy.reportCopied ? L10n.t("Copiado") : L10n.t("Copiar relatório")
                    onClicked: root.privacy.copyReport()
                }
                OnboardingButton {
                    objectName: "discardReportButton"
                    text: L10n.t("Descartar")
                    onClicked: root.privacy.discardReport()
                }
            }
        }
    }

    SettingsGroupLabel {
        title: L10n.t("CONTROLES LOCAIS")
    }

    SettingsCard {
        width: root.width

        SettingsToggle {
            objectName: "captureCrashesToggle"
            title: L10n.t("Capturar relatórios de crash (local)")
            detail: L10n.t("Guarda um relatório local se o app falhar. A mudança vale na próxima abertura.")
            icon: "cross.case"
            tint: SettingsStyle.rose
            checked: root.automation.captureCrashes
            onToggled: on => root.automation.captureCrashes = on
        }
        SettingsRowDivider {}
        SettingsToggle {
            title: L10n.t("Mostrar microfone e câmera na ilha")
            detail: L10n.t("Mostra quando estão em uso e oferece o controle de mudo disponível no dispositivo.")
            icon: "mic"
            tint: SettingsStyle.mint
            checked: root.automation.micIndicator
            onToggled: on => root.automation.micIndicator = on
        }
        SettingsRowDivider {}
        SettingsToggle {
            title: L10n.t("Avisos do Jex na ilha")
            detail: L10n.t("O Jex avisa pela notch quando tem algo importante. Conexão local verificada, sem rede — desligar aqui encerra a escuta.")
            icon: "sparkles"
            tint: SettingsStyle.lilac
            checked: root.automation.jexAnnouncements
            onToggled: on => root.automation.jexAnnouncements = on
        }
    }

    SettingsGroupLabel {
        title: L10n.t("Backup & confiança")
        detail: L10n.t("Leve seus dados com você (cifrados por senha), ou apague tudo deste Mac. Atalho de pânico: ⌥⇧Esc esconde a ilha e re-trava as notas.")
    }

    Column {
        width: root.width
        spacing: 12

        Row {
            width: parent.width
            visible: root.privacy.inventoryLine !== ""
            spacing: 6
            bottomPadding: 3
            SymbolIcon {
                name: "internaldrive"
                color: SettingsStyle.secondary
                pointSize: 11
            }
            Text {
                objectName: "inventoryLine"
                width: parent.width - 24
                text: root.privacy.inventoryLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.font(11.5, Font.Normal)
                color: SettingsStyle.secondary
            }
        }
        SettingsNotice {
            objectName: "vaultNotice"
            width: parent.width
            visible: root.privacy.vaultStatus !== ""
            text: root.privacy.vaultStatus
            isError: root.privacy.vaultFailed
        }
        SettingsActionRow {
            width: parent.width
            objectName: "backupRow"
            enabled: !root.privacy.busy
            title: L10n.t("Fazer backup cifrado…")
            detail: L10n.t("Um arquivo protegido por senha")
            symbol: "arrow.down.doc"
            tint: SettingsStyle.lilac
            onClicked: root.privacy.startBackup()
        }
        SettingsActionRow {
            width: parent.width
            objectName: "restoreRow"
            enabled: !root.privacy.busy
            title: L10n.t("Restaurar de um backup…")
            // The restore starts the program again on the restored files by itself.
            detail: L10n.t("Substitui os dados atuais — o app reinicia sozinho")
            symbol: "arrow.up.doc"
            tint: SettingsStyle.lilac
            onClicked: root.privacy.startRestore()
        }
        SettingsActionRow {
            width: parent.width
            objectName: "eraseRow"
            enabled: !root.privacy.busy
            title: L10n.t("Apagar tudo neste Mac…")
            detail: L10n.t("Remove arquivos, chaves e preferências, e sai")
            symbol: "trash"
            tint: SettingsStyle.rose
            onClicked: root.privacy.startErase()
        }
    }

    // The dialogs live in the window's overlay so they centre on the window, not on the page.
    PassphrasePrompt {
        objectName: "passphrasePrompt"
        parent: T.Overlay.overlay
        shown: root.privacy.dialog === "newPassphrase" || root.privacy.dialog === "passphrase"
        confirm: root.privacy.dialog === "newPassphrase"
        heading: confirm ? L10n.t("Crie uma senha para o backup") : L10n.t("Senha do backup")
        informative: confirm ? L10n.t("Guarde bem: sem ela o backup não abre — não há recuperação.") : ""
        onAnswered: (continued, first, second) => root.privacy.answerPassphrase(continued, first, second)
    }

    SettingsAlert {
        objectName: "mismatchAlert"
        parent: T.Overlay.overlay
        shown: root.privacy.dialog === "mismatch"
        heading: L10n.t("As senhas não coincidem.")
        confirmLabel: "OK"
        onAnswered: confirmed => root.privacy.dismissWarning()
    }

    SettingsAlert {
        objectName: "eraseAlert"
        parent: T.Overlay.overlay
        shown: root.privacy.dialog === "erase"
        critical: true
        heading: L10n.t("Apagar tudo neste Mac?")
        detail: L10n.t("Remove todos os dados, chaves do Keychain e preferências do Tesmar Pelda, e fecha o app. Não dá pra desfazer.")
        confirmLabel: L10n.t("Apagar tudo")
        cancelLabel: L10n.t("Cancelar")
        onAnswered: confirmed => root.privacy.answerErase(confirmed)
    }

    // Where the backup goes, then which backup to restore: the answer is the chooser's final one.
    FilePicker {
        id: filePicker
        objectName: "backupFilePicker"
        readonly property string dialog: root.privacy.dialog
        folder: root.privacy.dialogFolder
        proposedName: root.privacy.proposedBackupName
        onDialogChanged: {
            if (dialog === "saveFile")
                open(FileChooserModel.SaveFile, L10n.t("Fazer backup cifrado…"))
            else if (dialog === "openFile")
                open(FileChooserModel.OpenFile, L10n.t("Restaurar de um backup…"))
        }
        onPicked: location => root.privacy.answerFile(location)
        onCancelled: root.privacy.answerFile("")
    }
}
