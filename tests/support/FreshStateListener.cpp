#include "support/FreshStateListener.h"

#include "infra/StoreWrites.h"
#include "infra/UserDefaults.h"
#include "storage/KeychainKeyStore.h"

#include <QDir>
#include <QFile>

namespace rv::test {

namespace {

const char *const xdgVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};

void startAfresh()
{
    StoreWrites::reset();
    UserDefaults::reloadStandard();
    KeychainKeyStore::shared().reset();
}

} // namespace

bool useXdgFoldersUnder(const QString &home)
{
    for (const char *variable : xdgVariables) {
        const QString folder = home + QLatin1Char('/') + QLatin1String(variable);
        if (!QDir().mkpath(folder)
            || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return false;
        qputenv(variable, folder.toUtf8());
    }
    return true;
}

void FreshStateListener::OnTestStart(const ::testing::TestInfo &)
{
    m_processFolders.clear();
    for (const char *variable : xdgVariables)
        m_processFolders.append({variable, qgetenv(variable)});
    m_home = std::make_unique<QTemporaryDir>();
    if (!m_home->isValid() || !useXdgFoldersUnder(m_home->path()))
        ADD_FAILURE() << "no fresh folders for this test";
    startAfresh();
}

void FreshStateListener::OnTestEnd(const ::testing::TestInfo &)
{
    for (const auto &[variable, folder] : std::as_const(m_processFolders))
        qputenv(variable.constData(), folder);
    startAfresh();
    m_home.reset();
}

} // namespace rv::test
