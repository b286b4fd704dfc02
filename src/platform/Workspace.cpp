#include "platform/Workspace.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <optional>

namespace rv {

namespace {

class DesktopWorkspace final : public Workspace
{
public:
    DesktopWorkspace(QDBusConnection bus, std::function<bool(const QUrl &)> openUrl, QString opener,
                     Scheduler &scheduler)
        : m_bus(std::move(bus))
        , m_openUrl(std::move(openUrl))
        , m_opener(std::move(opener))
        , m_scheduler(scheduler)
    {
    }

    bool open(const QUrl &url) override { return m_openUrl(url); }

    // The desktop's own open call only says whether it could start an opener, not whether the
    // opener found an application; the opener's exit status says that.
    void openAnswering(const QUrl &url, QObject *context, std::function<void(bool)> answered) override
    {
        // Owned by no one: an opener that runs the application in the foreground keeps running
        // after the program quits, and its output goes nowhere.
        auto *process = new QProcess;
        process->setProgram(m_opener);
        process->setArguments({url.toString(QUrl::FullyEncoded)});
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());

        struct Pending
        {
            QPointer<QObject> context;
            bool bounded;
            std::function<void(bool)> answered;
            std::optional<Scheduler::TaskId> patience;
        };
        auto pending = std::make_shared<Pending>(Pending{context, context != nullptr, std::move(answered), {}});
        Scheduler &scheduler = m_scheduler;
        const auto answer = [pending, &scheduler](bool taken) {
            if (!pending->answered)
                return;
            if (pending->patience)
                scheduler.cancel(*pending->patience);
            const std::function<void(bool)> answered = std::exchange(pending->answered, {});
            if (!pending->bounded || pending->context)
                answered(taken);
        };
        QObject::connect(process, &QProcess::finished, process, [process, answer](int code, QProcess::ExitStatus status) {
            answer(status == QProcess::NormalExit && code == 0);
            process->deleteLater();
        });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, answer](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            answer(false);
            process->deleteLater();
        });
        pending->patience = m_scheduler.after(openerPatience, process, [answer] { answer(true); });
        process->start();
    }

    // The freedesktop file-manager interface, which the desktop's file manager serves (started
    // through D-Bus activation when it is not running). Without one, each file's folder opens.
    void reveal(const QStringList &filePaths) override
    {
        if (filePaths.isEmpty())
            return;
        QStringList files;
        QList<QUrl> folders;
        for (const QString &path : filePaths) {
            files.append(QUrl::fromLocalFile(path).toString());
            const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
            if (!folders.contains(folder))
                folders.append(folder);
        }
        const auto openFolders = [folders, openUrl = m_openUrl] {
            for (const QUrl &folder : folders)
                openUrl(folder);
        };
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << files << QString();
        if (!m_bus.isConnected()) {
            openFolders();
            return;
        }
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), qApp);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [openFolders](QDBusPendingCallWatcher *done) {
            if (done->isError())
                openFolders();
            done->deleteLater();
        });
    }

private:
    QDBusConnection m_bus;
    std::function<bool(const QUrl &)> m_openUrl;
    QString m_opener;
    Scheduler &m_scheduler;
};

} // namespace

Workspace &Workspace::system()
{
    static DesktopWorkspace instance(QDBusConnection::sessionBus(), &QDesktopServices::openUrl,
                                     QStringLiteral("xdg-open"), Scheduler::system());
    return instance;
}

std::unique_ptr<Workspace> Workspace::onBus(QDBusConnection bus, std::function<bool(const QUrl &)> openUrl,
                                            QString opener, Scheduler &scheduler)
{
    return std::make_unique<DesktopWorkspace>(std::move(bus), std::move(openUrl), std::move(opener), scheduler);
}

} // namespace rv
