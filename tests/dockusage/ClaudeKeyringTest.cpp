#include "dockusage/ProviderUsageCredentials.h"
#include "support/PrivateKeyring.h"
#include "support/TempFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

// Claude Code's keyring item, read from a real keyring daemon as another program left it.

using namespace rv;
using namespace rv::test;

namespace {

class ClaudeKeyringItem : public SessionKeyring
{
protected:
    ProviderUsageCredential read(bool interactive)
    {
        return ProviderUsageCredentials::read(DockUsageProvider::claude, interactive, QProcessEnvironment(), home.path(),
                                              items, QDateTime::currentDateTimeUtc());
    }

    TempFolder home;
};

TEST_F(ClaudeKeyringItem, IsReadWithoutPromptingAndRefusedOnceLocked)
{
    // The default collection stays locked until the daemon is gone; a later test starts another.
    const auto unlockedAgain = qScopeGuard([] { stopKeyring(); });
    const QByteArray file =
        QJsonDocument(QJsonObject{{QStringLiteral("claudeAiOauth"), QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("kr-token")}}}})
            .toJson();
    // Claude's service name is fixed, so the item an earlier run of this test in the process left in
    // the daemon's keyring goes first.
    items.remove(QString(ProviderUsageCredentials::claudeKeyringService), QStringLiteral("someone"));
    ASSERT_EQ(items.add(QString(ProviderUsageCredentials::claudeKeyringService), QStringLiteral("someone"), file),
              keyring::status::success);
    EXPECT_EQ(read(false), (ProviderUsageCredential{QStringLiteral("kr-token"), std::nullopt}));

    lockDefaultCollection();
    try {
        read(false);
        ADD_FAILURE() << "a locked keyring gave a token";
    } catch (const ProviderUsageProblem &problem) {
        EXPECT_EQ(problem.problemCase(), ProviderUsageProblem::Case::keychainLocked);
    }
}

TEST_F(ClaudeKeyringItem, NoSecretServiceOnTheBusMeansNotSignedIn)
{
    stopKeyring();
    EXPECT_EQ(items.readFirstOfService(QString(ProviderUsageCredentials::claudeKeyringService), false).status,
              keyring::status::notAvailable);
    try {
        read(false);
        ADD_FAILURE() << "no keyring gave a token";
    } catch (const ProviderUsageProblem &problem) {
        EXPECT_EQ(problem.problemCase(), ProviderUsageProblem::Case::missingSession);
    }
}

} // namespace
