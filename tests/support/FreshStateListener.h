#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace rv::test {

// Points XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR at empty folders
// of their own under `home`, each open to this user only. False when one cannot be made.
bool useXdgFoldersUnder(const QString &home);

// Every test starts as in a new process: its own empty data, config, cache and runtime folders,
// store writes allowed, the standard preferences read from its own folder (and the language
// resolved from them again), no keys remembered from the keyring. So the tests of one executable can run in one process, in any
// order and repeated, without seeing what the tests before them left. Between tests (suite
// set-up and tear-down) the folders the process started with are in use again.
class FreshStateListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &test) override;
    void OnTestEnd(const ::testing::TestInfo &test) override;

private:
    std::unique_ptr<QTemporaryDir> m_home;
    QList<std::pair<QByteArray, QByteArray>> m_processFolders;
};

} // namespace rv::test
