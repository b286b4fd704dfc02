#pragma once
#include "settings/RestoreHandover.h"
#include "storage/DataVault.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace rv {

class ClipboardStore;
class Pasteboard;

// The privacy page of one settings window: the crash report card, the inventory line and the
// three data actions (backup, restore, erase everything). Each action walks its dialogs in
// order (backup: passphrase, then where to save; restore: which file, then its passphrase) and
// stops with nothing changed on any cancel. The work itself runs on a worker; the rows are
// disabled meanwhile and the page changes only when it ends.
class PrivacyPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window's model")
    // The dialog the page must show now: "", "newPassphrase", "passphrase", "mismatch",
    // "saveFile", "openFile" or "erase".
    Q_PROPERTY(QString dialog READ dialog NOTIFY dialogChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // Empty until the inventory is first taken; taken again after a saved backup and a restore.
    Q_PROPERTY(QString inventoryLine READ inventoryLine NOTIFY inventoryLineChanged)
    // The last data action's outcome; empty until one ends.
    Q_PROPERTY(QString vaultStatus READ vaultStatus NOTIFY vaultStatusChanged)
    Q_PROPERTY(bool vaultFailed READ vaultFailed NOTIFY vaultStatusChanged)
    // Whether the previous run's crash report is still pending here; its text is never shown.
    Q_PROPERTY(bool hasCrashReport READ hasCrashReport NOTIFY crashReportChanged)
    Q_PROPERTY(bool reportCopied READ reportCopied NOTIFY crashReportChanged)
    // Where the save and open dialogs start: the user's home, not the program's working folder.
    Q_PROPERTY(QUrl dialogFolder READ dialogFolder CONSTANT)
    // The name the backup's save dialog proposes.
    Q_PROPERTY(QString proposedBackupName READ proposedBackupName CONSTANT)
public:
    // Runs `work` off the interface thread, then `done` on the interface thread.
    using Runner = std::function<void(std::function<void()> work, std::function<void()> done)>;

    struct Dependencies
    {
        DataVault vault;
        Pasteboard &pasteboard;
        ClipboardStore *clipboard = nullptr;
        Runner runner;
        // After the restored data is on disk (or a restore failed part-way): start again, and
        // say how it ended there.
        std::function<void(const RestoreHandover &)> restart;
        // After everything is erased: forget the autostart entry, then quit.
        std::function<void()> removeAutostart;
        std::function<void()> quit;
    };

    // The running program's: the standard vault, a thread-pool worker, the autostart entry and
    // the application's own quit (which restarts when the restore asked for it).
    static Dependencies standardDependencies(Pasteboard &pasteboard, ClipboardStore *clipboard);

    PrivacyPageModel(Dependencies dependencies, QObject *parent = nullptr);

    QString dialog() const { return m_dialog; }
    bool busy() const { return m_busy; }
    QString inventoryLine() const;
    QString vaultStatus() const;
    bool vaultFailed() const { return m_vaultFailed; }
    bool hasCrashReport() const { return m_crashReport.has_value(); }
    bool reportCopied() const { return m_reportCopied; }
    static QUrl dialogFolder();
    static QString proposedBackupName() { return QStringLiteral("RodudoVirer.tesmarbackup"); }

    // The trust panel came into view: takes the inventory the first time only.
    Q_INVOKABLE void panelShown();

    Q_INVOKABLE void startBackup();
    Q_INVOKABLE void startRestore();
    Q_INVOKABLE void startErase();
    // The passphrase prompt's answer; `continued` is false for Cancelar.
    Q_INVOKABLE void answerPassphrase(bool continued, const QString &first, const QString &second);
    // The file dialog's answer; an empty URL for a cancelled dialog.
    Q_INVOKABLE void answerFile(const QUrl &file);
    Q_INVOKABLE void answerErase(bool confirmed);
    // The mismatch warning's OK.
    Q_INVOKABLE void dismissWarning();

    // The run that a restore restarted shows how it ended, as the page did before the restart.
    void showRestoreOutcome(bool restored);
    static QString restoreOutcomeText(bool restored);

    Q_INVOKABLE void copyReport();
    Q_INVOKABLE void discardReport();

    // Puts the text on the clipboard; with a clipboard store, as the program's own copy that
    // the history does not record.
    void copyText(const QString &text);

    // The inventory line, its size written in the interface's language.
    static QString inventoryText(const DataVault::Inventory &inventory);

Q_SIGNALS:
    void dialogChanged();
    void busyChanged();
    void inventoryLineChanged();
    void vaultStatusChanged();
    void crashReportChanged();

private:
    enum class Action { none, backup, restore };

    void setDialog(const QString &dialog);
    void setBusy(bool busy);
    // `status` is the text's key, shown in the language in force.
    void setStatus(const QString &status, bool failed);
    void setInventory(const DataVault::Inventory &inventory);
    void cancel();
    void runBackup(const QString &passphrase, const QString &file);
    void runRestore(const QString &passphrase, const QString &file);
    void runErase();
    void takeInventory();

    Dependencies m_dependencies;
    QString m_dialog;
    Action m_action = Action::none;
    // Held only between the backup's passphrase prompt and its save dialog.
    QString m_backupPassphrase;
    // Held only between the restore's open dialog and its passphrase prompt.
    QString m_restoreFile;
    bool m_busy = false;
    bool m_inventoryTaken = false;
    std::optional<DataVault::Inventory> m_inventory;
    QString m_vaultStatus;
    bool m_vaultFailed = false;
    std::optional<QString> m_crashReport;
    bool m_reportCopied = false;
};

} // namespace rv
