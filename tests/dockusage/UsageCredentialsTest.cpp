#include "dockusage/ProviderUsageCredentials.h"
#include "storage/KeychainInteraction.h"
#include "support/FakeKeyring.h"
#include "support/TempFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <future>
#include <gtest/gtest.h>
#include <variant>

using namespace rv;
using Case = ProviderUsageProblem::Case;

namespace {

const QDateTime now(QDate(2026, 3, 7), QTime(0, 0), Qt::UTC);
const QString keyringService = QString(ProviderUsageCredentials::claudeKeyringService);

QByteArray claudeFile(const QString &token)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("claudeAiOauth"), QJsonObject{{QStringLiteral("accessToken"), token}}}})
        .toJson();
}

QByteArray codexFile(const QJsonObject &top)
{
    return QJsonDocument(top).toJson();
}

QJsonObject codexTokens(const QString &token, const QJsonValue &account = QJsonValue::Undefined)
{
    QJsonObject tokens{{QStringLiteral("access_token"), token}};
    if (!account.isUndefined())
        tokens.insert(QStringLiteral("account_id"), account);
    return tokens;
}

using Outcome = std::variant<ProviderUsageCredential, ProviderUsageProblem>;

class UsageCredentials : public testing::Test
{
protected:
    Outcome read(DockUsageProvider provider, bool interactive = false)
    {
        try {
            return ProviderUsageCredentials::read(provider, interactive, environment, home.path(), keyring.items(), now);
        } catch (const ProviderUsageProblem &problem) {
            return problem;
        }
    }

    static Outcome problem(Case problemCase) { return ProviderUsageProblem(problemCase); }
    static Outcome token(const QString &text, std::optional<QString> account = std::nullopt)
    {
        return ProviderUsageCredential{text, account};
    }

    test::TempFolder home;
    QProcessEnvironment environment;
    test::FakeKeyring keyring;
};

TEST_F(UsageCredentials, AnEmptyClaudeFolderVariableMeansTheHomeFolderAndThenTheKeyring)
{
    environment.insert(QStringLiteral("CLAUDE_CONFIG_DIR"), QString());
    keyring.stored.insert({keyringService, QStringLiteral("someone")}, claudeFile(QStringLiteral("from-keyring")));
    EXPECT_EQ(read(DockUsageProvider::claude), token(QStringLiteral("from-keyring")));
    EXPECT_EQ(keyring.interactiveReads, QList<bool>{false});

    home.write(QStringLiteral(".claude/.credentials.json"), claudeFile(QStringLiteral("from-file")));
    EXPECT_EQ(read(DockUsageProvider::claude), token(QStringLiteral("from-file")));
    EXPECT_EQ(keyring.interactiveReads.size(), 1);
}

TEST_F(UsageCredentials, AClaudeFolderOfTheUsersChoiceIsTheOnlyPlaceLookedAt)
{
    environment.insert(QStringLiteral("CLAUDE_CONFIG_DIR"), QStringLiteral("~/cfg"));
    keyring.stored.insert({keyringService, QStringLiteral("someone")}, claudeFile(QStringLiteral("from-keyring")));
    EXPECT_EQ(read(DockUsageProvider::claude), problem(Case::missingSession));
    EXPECT_TRUE(keyring.interactiveReads.isEmpty());

    home.write(QStringLiteral("cfg/.credentials.json"), claudeFile(QStringLiteral("tilde")));
    EXPECT_EQ(read(DockUsageProvider::claude), token(QStringLiteral("tilde")));
}

TEST_F(UsageCredentials, TheKeyringItemIsFoundMissingOrLocked)
{
    EXPECT_EQ(read(DockUsageProvider::claude), problem(Case::missingSession));

    keyring.absent = true;
    EXPECT_EQ(read(DockUsageProvider::claude), problem(Case::missingSession));
    keyring.absent = false;

    keyring.stored.insert({keyringService, QStringLiteral("any account")}, claudeFile(QStringLiteral("locked-away")));
    keyring.refusing = true;
    EXPECT_EQ(read(DockUsageProvider::claude, false), problem(Case::keychainLocked));
    // The keyring's lock is free again for the program's other threads.
    EXPECT_TRUE(std::async(std::launch::async, [] {
        const bool taken = KeychainInteraction::lock().try_lock();
        if (taken)
            KeychainInteraction::lock().unlock();
        return taken;
    }).get());

    EXPECT_EQ(read(DockUsageProvider::claude, true), token(QStringLiteral("locked-away")));
    EXPECT_EQ(keyring.interactiveReads, (QList<bool>{false, false, false, true}));
}

TEST_F(UsageCredentials, CodexSignInModesAndAccounts)
{
    const QString tokens = QStringLiteral("tokens");
    const QString mode = QStringLiteral("auth_mode");
    const struct
    {
        QJsonObject file;
        Outcome expected;
    } rows[] = {
        {{{mode, QStringLiteral("api_key")}, {tokens, codexTokens(QStringLiteral("t"))}}, problem(Case::missingSession)},
        {{{tokens, codexTokens(QStringLiteral("t"), QStringLiteral("acct"))}}, token(QStringLiteral("t"), QStringLiteral("acct"))},
        {{{mode, 3}, {tokens, codexTokens(QStringLiteral("t"))}}, token(QStringLiteral("t"))},
        {{{mode, QStringLiteral("chatgptAuthTokens")}, {tokens, codexTokens(QStringLiteral("t"), QString())}},
         token(QStringLiteral("t"), QString())},
        {{{tokens, codexTokens(QStringLiteral("t"), 42)}}, token(QStringLiteral("t"))},
        {{{tokens, codexTokens(QStringLiteral("t"), QStringLiteral("a\u2028b"))}}, problem(Case::missingSession)},
        {{{tokens, codexTokens(QStringLiteral("token\n"))}}, problem(Case::missingSession)},
        {{{tokens, codexTokens(QStringLiteral("with  spaces "))}}, token(QStringLiteral("with  spaces "))},
        {{{tokens, codexTokens(QString())}}, problem(Case::missingSession)},
    };
    for (const auto &row : rows) {
        home.write(QStringLiteral(".codex/auth.json"), codexFile(row.file));
        EXPECT_EQ(read(DockUsageProvider::codex), row.expected) << QJsonDocument(row.file).toJson().toStdString();
    }
}

TEST_F(UsageCredentials, TheFolderVariablesNameTheFolderItself)
{
    environment.insert(QStringLiteral("CODEX_HOME"), home.file(QStringLiteral("elsewhere")));
    home.write(QStringLiteral("elsewhere/auth.json"),
               codexFile({{QStringLiteral("tokens"), codexTokens(QStringLiteral("moved"))}}));
    EXPECT_EQ(read(DockUsageProvider::codex), token(QStringLiteral("moved")));
}

TEST_F(UsageCredentials, AnOversizedSignInFileIsRefusedUnparsed)
{
    // Valid JSON at any length, so only the size refuses it.
    QByteArray bytes = claudeFile(QStringLiteral("big"));
    bytes.append(QByteArray(ProviderUsageCredentials::maximumFileBytes + 1 - bytes.size(), ' '));
    home.write(QStringLiteral(".claude/.credentials.json"), bytes);
    EXPECT_EQ(read(DockUsageProvider::claude), problem(Case::missingSession));

    bytes.chop(1);
    home.write(QStringLiteral(".claude/.credentials.json"), bytes);
    EXPECT_EQ(read(DockUsageProvider::claude), token(QStringLiteral("big")));
    EXPECT_TRUE(keyring.interactiveReads.isEmpty());
}

// An oversized sign-in file gives each provider's own problem for a file it cannot read.
struct OversizedCase
{
    const char *name;
    DockUsageProvider provider;
    const char *file;
    Case problem;
};

class OversizedSignIn : public UsageCredentials, public testing::WithParamInterface<OversizedCase>
{
};

TEST_P(OversizedSignIn, GivesTheProvidersOwnProblem)
{
    QByteArray bytes = "{}";
    bytes.append(QByteArray(ProviderUsageCredentials::maximumFileBytes, ' '));
    home.write(QString::fromLatin1(GetParam().file), bytes);
    EXPECT_EQ(read(GetParam().provider), problem(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Providers, OversizedSignIn,
    testing::Values(OversizedCase{"Claude", DockUsageProvider::claude, ".claude/.credentials.json", Case::missingSession},
                    OversizedCase{"Codex", DockUsageProvider::codex, ".codex/auth.json", Case::missingSession},
                    OversizedCase{"Grok", DockUsageProvider::grok, ".grok/auth.json", Case::grokSession}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UsageCredentials, MissingOrMalformedFilesAndProvidersWithoutSignIn)
{
    EXPECT_EQ(read(DockUsageProvider::codex), problem(Case::missingSession));
    EXPECT_EQ(read(DockUsageProvider::grok), problem(Case::grokSession));
    for (const DockUsageProvider provider : {DockUsageProvider::chatGPT, DockUsageProvider::antigravity, DockUsageProvider::muse})
        EXPECT_EQ(read(provider), problem(Case::unsupported)) << dockUsageProvider::rawValue(provider).toStdString();

    home.write(QStringLiteral(".claude/.credentials.json"), "[1]");
    EXPECT_EQ(read(DockUsageProvider::claude), problem(Case::missingSession));
    EXPECT_TRUE(keyring.interactiveReads.isEmpty());
}

TEST_F(UsageCredentials, GrokReadsItsOwnFolder)
{
    environment.insert(QStringLiteral("GROK_HOME"), QStringLiteral("~/g"));
    home.write(QStringLiteral("g/auth.json"), "{}");
    EXPECT_EQ(read(DockUsageProvider::grok), problem(Case::grokSession));
}

// One character inside an otherwise good token or account, as the sign-in file holds it, and
// whether the sign-in is still usable: a control character would reach the request's headers.
struct SignInCharacter
{
    const char *name;
    char16_t character;
    bool usable;
};

class SignInCharacters : public testing::TestWithParam<SignInCharacter>
{
protected:
    static Outcome decoded(const QByteArray &file, DockUsageProvider provider)
    {
        try {
            return ProviderUsageCredentials::decode(file, provider, now);
        } catch (const ProviderUsageProblem &problem) {
            return problem;
        }
    }
};

TEST_P(SignInCharacters, AControlCharacterInATokenOrAccountIsNoSignIn)
{
    const QString inside = QStringLiteral("abc") + QChar(GetParam().character) + QStringLiteral("def");
    const QString tokens = QStringLiteral("tokens");
    const auto expected = [&](const QString &text, std::optional<QString> account = std::nullopt) -> Outcome {
        if (!GetParam().usable)
            return ProviderUsageProblem(Case::missingSession);
        return ProviderUsageCredential{text, account};
    };
    EXPECT_EQ(decoded(claudeFile(inside), DockUsageProvider::claude), expected(inside));
    EXPECT_EQ(decoded(codexFile({{tokens, codexTokens(inside)}}), DockUsageProvider::codex), expected(inside));
    EXPECT_EQ(decoded(codexFile({{tokens, codexTokens(QStringLiteral("t"), inside)}}), DockUsageProvider::codex),
              expected(QStringLiteral("t"), inside));
}

INSTANTIATE_TEST_SUITE_P(
    Characters, SignInCharacters,
    testing::Values(SignInCharacter{"Nul", 0x00, false}, SignInCharacter{"StartOfHeading", 0x01, false},
                    SignInCharacter{"Tab", 0x09, false}, SignInCharacter{"LineFeed", 0x0a, false},
                    SignInCharacter{"CarriageReturn", 0x0d, false}, SignInCharacter{"Escape", 0x1b, false},
                    SignInCharacter{"UnitSeparator", 0x1f, false}, SignInCharacter{"Delete", 0x7f, false},
                    SignInCharacter{"NextLine", 0x85, false}, SignInCharacter{"ApplicationCommand", 0x9f, false},
                    SignInCharacter{"LineSeparator", 0x2028, false}, SignInCharacter{"ParagraphSeparator", 0x2029, false},
                    SignInCharacter{"Space", 0x20, true}, SignInCharacter{"Tilde", 0x7e, true},
                    SignInCharacter{"NoBreakSpace", 0xa0, true}, SignInCharacter{"LatinSmallEAcute", 0xe9, true}),
    [](const testing::TestParamInfo<SignInCharacter> &info) { return std::string(info.param.name); });

} // namespace
