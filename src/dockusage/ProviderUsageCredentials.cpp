#include "dockusage/ProviderUsageCredentials.h"

#include "dockusage/GrokUsage.h"
#include "storage/KeychainInteraction.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace rv::ProviderUsageCredentials {

namespace {

using Problem = ProviderUsageProblem::Case;

// NUL, line breaks and the other control characters would reach the request's headers, which
// they could cut short or split; a token or account that holds one is no sign-in to use.
bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar character) {
        return character.category() == QChar::Other_Control || character == QChar::LineSeparator
            || character == QChar::ParagraphSeparator;
    });
}

// The folder named by `variable` when it is set and not empty, a leading "~" meaning the home
// folder.
std::optional<QString> folderOfVariable(const QProcessEnvironment &environment, const QString &variable,
                                        const QString &home)
{
    const QString value = environment.value(variable);
    if (value.isEmpty())
        return std::nullopt;
    return value.startsWith(u'~') ? home + value.mid(1) : value;
}

QString signInFile(const QProcessEnvironment &environment, const QString &variable, const QString &home,
                   const QString &defaultFolder, const QString &fileName)
{
    const QString folder = folderOfVariable(environment, variable, home).value_or(home + u'/' + defaultFolder);
    return folder + u'/' + fileName;
}

// The whole file, one byte more than allowed at most; none when it cannot be read.
std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(maximumFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QByteArray claudeKeyringItem(bool interactive, const keyring::Items &keyring)
{
    const keyring::Lookup found = KeychainInteraction::run(
        [&] { return keyring.readFirstOfService(claudeKeyringService, interactive); });
    // Another program's sign-in that cannot be found, or no keyring at all, means "not signed in".
    if (found.status == keyring::status::itemNotFound || found.status == keyring::status::notAvailable)
        throw ProviderUsageProblem(Problem::missingSession);
    if (found.status != keyring::status::success || !found.bytes)
        throw ProviderUsageProblem(Problem::keychainLocked);
    return *found.bytes;
}

QString usableToken(const QJsonValue &token)
{
    if (!token.isString() || token.toString().isEmpty() || hasControlCharacter(token.toString()))
        throw ProviderUsageProblem(Problem::missingSession);
    return token.toString();
}

ProviderUsageCredential codexCredential(const QJsonObject &file)
{
    const QJsonValue mode = file.value(QLatin1String("auth_mode"));
    if (mode.isString()) {
        static const QStringList signedInModes{QStringLiteral("chatgpt"), QStringLiteral("chatgpt_auth_tokens"),
                                               QStringLiteral("chatgptAuthTokens")};
        if (!signedInModes.contains(mode.toString()))
            throw ProviderUsageProblem(Problem::missingSession);
    }
    const QJsonObject tokens = file.value(QLatin1String("tokens")).toObject();
    ProviderUsageCredential credential{usableToken(tokens.value(QLatin1String("access_token"))), std::nullopt};
    const QJsonValue account = tokens.value(QLatin1String("account_id"));
    if (account.isString()) {
        if (hasControlCharacter(account.toString()))
            throw ProviderUsageProblem(Problem::missingSession);
        credential.accountID = account.toString();
    }
    return credential;
}

} // namespace

ProviderUsageCredential decode(const QByteArray &bytes, DockUsageProvider provider, const QDateTime &now)
{
    // Too large to be a sign-in: as if it could not be read.
    if (bytes.size() > maximumFileBytes)
        throw ProviderUsageProblem(provider == DockUsageProvider::grok ? Problem::grokSession : Problem::missingSession);
    if (provider == DockUsageProvider::grok)
        return GrokUsage::credential(bytes, now);
    if (provider != DockUsageProvider::claude && provider != DockUsageProvider::codex)
        throw ProviderUsageProblem(Problem::unsupported);

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        throw ProviderUsageProblem(Problem::missingSession);
    const QJsonObject file = document.object();
    if (provider == DockUsageProvider::codex)
        return codexCredential(file);
    const QJsonObject oauth = file.value(QLatin1String("claudeAiOauth")).toObject();
    return {usableToken(oauth.value(QLatin1String("accessToken"))), std::nullopt};
}

ProviderUsageCredential read(DockUsageProvider provider, bool interactive, const QProcessEnvironment &environment,
                             const QString &home, const keyring::Items &keyring, const QDateTime &now)
{
    switch (provider) {
    case DockUsageProvider::grok: {
        const std::optional<QByteArray> bytes = readFile(signInFile(
            environment, QStringLiteral("GROK_HOME"), home, QStringLiteral(".grok"), QStringLiteral("auth.json")));
        if (!bytes)
            throw ProviderUsageProblem(Problem::grokSession);
        return decode(*bytes, provider, now);
    }
    case DockUsageProvider::codex: {
        const std::optional<QByteArray> bytes = readFile(signInFile(
            environment, QStringLiteral("CODEX_HOME"), home, QStringLiteral(".codex"), QStringLiteral("auth.json")));
        if (!bytes)
            throw ProviderUsageProblem(Problem::missingSession);
        return decode(*bytes, provider, now);
    }
    case DockUsageProvider::claude: {
        const QString variable = QStringLiteral("CLAUDE_CONFIG_DIR");
        const QString path =
            signInFile(environment, variable, home, QStringLiteral(".claude"), QStringLiteral(".credentials.json"));
        if (QFile::exists(path)) {
            const std::optional<QByteArray> bytes = readFile(path);
            if (!bytes)
                throw ProviderUsageProblem(Problem::missingSession);
            return decode(*bytes, provider, now);
        }
        // A folder of the user's own choosing holds the only sign-in that counts.
        if (folderOfVariable(environment, variable, home))
            throw ProviderUsageProblem(Problem::missingSession);
        return decode(claudeKeyringItem(interactive, keyring), provider, now);
    }
    case DockUsageProvider::chatGPT:
    case DockUsageProvider::antigravity:
    case DockUsageProvider::muse:
        break;
    }
    throw ProviderUsageProblem(Problem::unsupported);
}

} // namespace rv::ProviderUsageCredentials
