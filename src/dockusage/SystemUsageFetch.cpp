#include "dockusage/SystemUsageFetch.h"

#include "dockusage/LocalProviderUsage.h"
#include "dockusage/ProviderUsageCredentials.h"
#include "platform/DesktopEntries.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QThreadPool>
#include <memory>

namespace rv {

namespace {

UsageFetchCancel readSignIn(DockUsageProvider provider, bool interactive, UsageFetchCompletion completion)
{
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    QPointer<QCoreApplication> application(QCoreApplication::instance());
    QThreadPool::globalInstance()->start([provider, interactive, completion = std::move(completion), cancelled,
                                          application]() mutable {
        UsageFetchOutcome outcome = UsageFetchError{QStringLiteral("no web request in this build")};
        try {
            ProviderUsageCredentials::read(provider, interactive, QProcessEnvironment::systemEnvironment(), QDir::homePath(),
                                           keyring::Items::secretService(), QDateTime::currentDateTimeUtc());
        } catch (const ProviderUsageProblem &problem) {
            outcome = problem;
        }
        if (!application)
            return;
        QMetaObject::invokeMethod(application, [completion = std::move(completion), cancelled, outcome]() {
            if (!*cancelled)
                completion(outcome);
        });
    });
    return [cancelled] { *cancelled = true; };
}

} // namespace

UsageFetch systemUsageFetch()
{
    return [](DockUsageProvider provider, bool interactive, UsageFetchCompletion completion) -> UsageFetchCancel {
        switch (provider) {
        case DockUsageProvider::antigravity:
        case DockUsageProvider::muse:
            return LocalProviderUsage::fetch(provider, QDir::homePath(), QProcessEnvironment::systemEnvironment(),
                                             desktopEntries::applicationFolders(), std::move(completion));
        case DockUsageProvider::claude:
        case DockUsageProvider::codex:
        case DockUsageProvider::grok:
            return readSignIn(provider, interactive, std::move(completion));
        case DockUsageProvider::chatGPT:
            break;
        }
        completion(ProviderUsageProblem(ProviderUsageProblem::Case::unsupported));
        return [] {};
    };
}

} // namespace rv
