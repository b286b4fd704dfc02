/*
 * Leads the user through the backup, restore and erase dialogs and runs the vault work behind
 * them. A start method opens the first dialog only when nothing is running or showing; each answer
 * is taken only for the dialog on screen, and either moves on or cancels. Backup asks for a new
 * passphrase and then a file, restore for a file and then its passphrase. The work runs through
 * the runner and leaves its results in shared objects, from which a second callback updates the
 * page. A pending crash report can also be copied or discarded here.
 */
#include "settings/PrivacyPageModel.h"

#include "clipboard/ClipboardStore.h"
#include "clipboard/SnippetStore.h"
#include "diagnostics/CrashReporter.h"
#include "focus/FocusModel.h"
#include "infra/StoreWrites.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "pelda/PeldaStore.h"
#include "platform/LoginItem.h"
#include "platform/Pasteboard.h"
#include "settings/PassphraseDecision.h"
#include "storage/BackupError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QThreadPool>
#include <memory>

namespace rv {

namespace {

enum class RestoreOutcome { restored, wrongPassphrase, failed };

// The restore restarts the program on its own, so the text does not ask the user to.
QString restoreOutcomeKey(bool restored)
{
    return restored ? QStringLiteral("Backup restaurado") : QStringLiteral("Falha ao restaurar");
}

// The program folder's versioned store files and the newest layout each store reads.
DataVault::StoreSchemas storeSchemas()
{
    return {{QStringLiteral("Clipboard/items.json"), ClipboardStore::schema},
            {QStringLiteral("Clipboard/snippets.json"), SnippetStore::schema},
            {QStringLiteral("Pelda/items.json"), PeldaStore::schema},
            {QString::fromLatin1(FocusModel::fileName), FocusModel::schema}};
}

} // namespace

PrivacyPageModel::Dependencies PrivacyPageModel::standardDependencies(Pasteboard &pasteboard,
                                                                      ClipboardStore *clipboard)
{
    // Queued, so the handler that asks to quit returns to the event loop before the program starts
    // to close.
    const auto quit = [] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    };
    return {DataVault::standard(storeSchemas()),
            pasteboard,
            clipboard,
            [](std::function<void()> work, std::function<void()> done) {
                // The work runs on a pool thread; done is then queued to the application object's
                // thread, where it may touch the page. It is posted after the work returns, so it
                // sees the finished results.
                QThreadPool::globalInstance()->start([work = std::move(work), done = std::move(done)] {
                    work();
                    QMetaObject::invokeMethod(QCoreApplication::instance(), done, Qt::QueuedConnection);
                });
            },
            [quit](const RestoreHandover &handover) {
                // Stored before quitting is requested, so the hand-over is already in place when
                // the program closes.
                restoreHandover::setPending(handover);
                quit();
            },
            [] { QFile::remove(LoginItem::autostartFile()); },
            quit};
}

PrivacyPageModel::PrivacyPageModel(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_crashReport(CrashReporter::pending())
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &PrivacyPageModel::inventoryLineChanged);
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &PrivacyPageModel::vaultStatusChanged);
}

QString PrivacyPageModel::inventoryLine() const
{
    return m_inventory ? inventoryText(*m_inventory) : QString();
}

QString PrivacyPageModel::vaultStatus() const
{
    // The status is kept as its untranslated key and translated at each read, so a message already
    // on screen follows a change of language.
    return m_vaultStatus.isEmpty() ? QString() : L10n::t(m_vaultStatus);
}

QString PrivacyPageModel::inventoryText(const DataVault::Inventory &inventory)
{
    // Sizes count in thousands, not 1024s: 1,500,000 bytes read as 1.5 MB, with the locale's own
    // decimal sign.
    return L10n::t(QStringLiteral("%d itens · %@ · %d chaves no Keychain"), int(inventory.entries.size()),
                   L10n::locale().formattedDataSize(inventory.totalBytes, 1, QLocale::DataSizeSIFormat),
                   inventory.keychainKeys);
}

QUrl PrivacyPageModel::dialogFolder()
{
    return QUrl::fromLocalFile(QDir::homePath());
}

void PrivacyPageModel::setDialog(const QString &dialog)
{
    if (m_dialog == dialog)
        return;
    m_dialog = dialog;
    Q_EMIT dialogChanged();
}

void PrivacyPageModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void PrivacyPageModel::setStatus(const QString &status, bool failed)
{
    // Both values are set before the signal, so a listener never reads the new text with the old
    // failure flag.
    m_vaultFailed = failed;
    m_vaultStatus = status;
    Q_EMIT vaultStatusChanged();
}

void PrivacyPageModel::setInventory(const DataVault::Inventory &inventory)
{
    // A backup or restore also brings an inventory, after which showing the panel need not count
    // again.
    m_inventoryTaken = true;
    m_inventory = inventory;
    Q_EMIT inventoryLineChanged();
}

void PrivacyPageModel::cancel()
{
    // Ends the whole flow and forgets the passphrase and the file. Callers that still need either
    // must copy it first.
    m_action = Action::none;
    m_backupPassphrase.clear();
    m_restoreFile.clear();
    setDialog(QString());
}

void PrivacyPageModel::panelShown()
{
    if (m_inventoryTaken)
        return;
    // Set before the count starts, not when it ends, so showing the panel again meanwhile does not
    // start a second count.
    m_inventoryTaken = true;
    takeInventory();
}

void PrivacyPageModel::takeInventory()
{
    // The worker gets its own copy of the vault and writes only to the shared inventory, never to
    // the page. The page may be gone by the time the count ends, so the callback checks the
    // guarded pointer first.
    auto inventory = std::make_shared<DataVault::Inventory>();
    QPointer<PrivacyPageModel> self(this);
    m_dependencies.runner([vault = m_dependencies.vault, inventory] { *inventory = vault.inventory(); },
                          [self, inventory] {
                              if (self)
                                  self->setInventory(*inventory);
                          });
}

void PrivacyPageModel::startBackup()
{
    // One flow at a time: a running job or any open dialog, the mismatch warning included, makes
    // this do nothing.
    if (m_busy || !m_dialog.isEmpty())
        return;
    m_action = Action::backup;
    setDialog(QStringLiteral("newPassphrase"));
}

void PrivacyPageModel::startRestore()
{
    if (m_busy || !m_dialog.isEmpty())
        return;
    m_action = Action::restore;
    setDialog(QStringLiteral("openFile"));
}

void PrivacyPageModel::startErase()
{
    if (m_busy || !m_dialog.isEmpty())
        return;
    setDialog(QStringLiteral("erase"));
}

void PrivacyPageModel::answerPassphrase(bool continued, const QString &first, const QString &second)
{
    // An answer that comes after its dialog has gone, such as a second one after cancelling, is
    // dropped.
    if (m_dialog != QLatin1String("newPassphrase") && m_dialog != QLatin1String("passphrase"))
        return;
    // Only a new passphrase is typed twice. For a restore the second field is ignored, as a wrong
    // passphrase shows up when the backup is read.
    const bool confirm = m_dialog == QLatin1String("newPassphrase");
    const PassphraseDecision decision = PassphraseDecision::decide(continued, first, second, confirm);
    if (decision.warnMismatch) {
        // Cancelling comes first because it also clears the dialog; the other way round it would
        // close the warning at once. After the warning the user starts the backup over.
        cancel();
        setDialog(QStringLiteral("mismatch"));
        return;
    }
    if (!decision.passphrase) {
        cancel();
        return;
    }
    if (m_action == Action::backup) {
        // Held only until the file is chosen; the answer to that dialog, whether a file or none,
        // clears it.
        m_backupPassphrase = *decision.passphrase;
        setDialog(QStringLiteral("saveFile"));
        return;
    }
    // Copied before cancel() empties it; the dialog is then closed by the time the restore starts.
    const QString file = m_restoreFile;
    cancel();
    runRestore(*decision.passphrase, file);
}

void PrivacyPageModel::answerFile(const QUrl &file)
{
    if (m_dialog != QLatin1String("saveFile") && m_dialog != QLatin1String("openFile"))
        return;
    // An empty URL means no file was chosen. A remote one is refused as well, since the vault is
    // given a plain file path.
    if (file.isEmpty() || !file.isLocalFile()) {
        cancel();
        return;
    }
    if (m_action == Action::restore) {
        m_restoreFile = file.toLocalFile();
        setDialog(QStringLiteral("passphrase"));
        return;
    }
    // The same order as for a restore: copy the passphrase, close the flow, then start the work.
    const QString passphrase = m_backupPassphrase;
    cancel();
    runBackup(passphrase, file.toLocalFile());
}

void PrivacyPageModel::answerErase(bool confirmed)
{
    if (m_dialog != QLatin1String("erase"))
        return;
    cancel();
    if (confirmed)
        runErase();
}

void PrivacyPageModel::dismissWarning()
{
    // Closes the warning alone; the flow behind it was already cancelled when the warning opened.
    if (m_dialog == QLatin1String("mismatch"))
        setDialog(QString());
}

void PrivacyPageModel::runBackup(const QString &passphrase, const QString &file)
{
    setBusy(true);
    // Stays false unless the export returns, so an export that throws is reported as a failed
    // backup.
    auto saved = std::make_shared<bool>(false);
    auto inventory = std::make_shared<DataVault::Inventory>();
    QPointer<PrivacyPageModel> self(this);
    m_dependencies.runner(
        [vault = m_dependencies.vault, passphrase, file, saved, inventory] {
            // Exceptions stop here: one that escaped would keep the runner from reaching the
            // second callback, which is what ends the busy state.
            try {
                vault.exportBackup(passphrase, file);
                *saved = true;
                // The line then shows what the backup holds.
                *inventory = vault.inventory();
            } catch (const std::exception &) {
            }
        },
        [self, saved, inventory] {
            if (!self)
                return;
            self->setBusy(false);
            if (*saved)
                self->setInventory(*inventory);
            self->setStatus(*saved ? QStringLiteral("Backup salvo") : QStringLiteral("Falha no backup"), !*saved);
        });
}

void PrivacyPageModel::runRestore(const QString &passphrase, const QString &file)
{
    setBusy(true);
    // Starts as failed, so an import that throws something other than a BackupError needs no
    // handling of its own.
    auto outcome = std::make_shared<RestoreOutcome>(RestoreOutcome::failed);
    auto inventory = std::make_shared<DataVault::Inventory>();
    QPointer<PrivacyPageModel> self(this);
    // The restart must happen even when the window has closed meanwhile.
    m_dependencies.runner(
        [vault = m_dependencies.vault, passphrase, file, outcome, inventory] {
            try {
                vault.importBackup(passphrase, file);
                *outcome = RestoreOutcome::restored;
                *inventory = vault.inventory();
            } catch (const BackupError &error) {
                *outcome = error.value() == BackupError::wrongPassphrase ? RestoreOutcome::wrongPassphrase
                                                                         : RestoreOutcome::failed;
            } catch (const std::exception &) {
            }
        },
        [self, outcome, inventory, restart = m_dependencies.restart] {
            // With the page gone only its updates are skipped. The restart below uses its own copy
            // of the function, and the hand-over's second value says whether the page was still
            // there.
            if (self) {
                self->setBusy(false);
                switch (*outcome) {
                case RestoreOutcome::restored:
                    self->setInventory(*inventory);
                    self->showRestoreOutcome(true);
                    break;
                case RestoreOutcome::wrongPassphrase:
                    // A wrong passphrase gets its own message, so the user can tell it from a
                    // backup that could not be restored.
                    self->setStatus(QStringLiteral("Senha incorreta"), true);
                    break;
                case RestoreOutcome::failed:
                    self->showRestoreOutcome(false);
                    break;
                }
            }
            // Only a restore that began writing suspended the stores; the running program must
            // not go on over the files it no longer writes.
            if (StoreWrites::suspended() && restart)
                restart(RestoreHandover{*outcome == RestoreOutcome::restored, !self.isNull()});
        });
}

QString PrivacyPageModel::restoreOutcomeText(bool restored)
{
    return L10n::t(restoreOutcomeKey(restored));
}

void PrivacyPageModel::showRestoreOutcome(bool restored)
{
    setStatus(restoreOutcomeKey(restored), !restored);
}

void PrivacyPageModel::runErase()
{
    // Not set back here, since the work is followed by quitting.
    setBusy(true);
    // Comes before the wipe is handed over, so that the running stores do not write their files
    // back behind it.
    StoreWrites::stopForQuit();
    // The second callback holds copies of both functions and not the page, so the autostart entry
    // is removed and the program quits even if the window has closed.
    m_dependencies.runner([vault = m_dependencies.vault] { vault.wipeAll(); },
                          [removeAutostart = m_dependencies.removeAutostart, quit = m_dependencies.quit] {
                              if (removeAutostart)
                                  removeAutostart();
                              if (quit)
                                  quit();
                          });
}

void PrivacyPageModel::copyText(const QString &text)
{
    // The write comes first because the count read after it is the one this copy produced; the
    // clipboard store, when there is one, can then recognise the copy as the program's own.
    m_dependencies.pasteboard.writeText(text);
    if (m_dependencies.clipboard)
        m_dependencies.clipboard->setLastSelfWriteChangeCount(m_dependencies.pasteboard.changeCount());
}

void PrivacyPageModel::copyReport()
{
    if (!m_crashReport)
        return;
    // Copying keeps the report, so it can be copied again until it is discarded.
    copyText(*m_crashReport);
    m_reportCopied = true;
    Q_EMIT crashReportChanged();
}

void PrivacyPageModel::discardReport()
{
    // Dropped both from the page and from the crash reporter, since the page reads the pending
    // report only when it is made.
    m_crashReport.reset();
    CrashReporter::discardPending();
    m_reportCopied = false;
    Q_EMIT crashReportChanged();
}

} // namespace rv
