#include "infra/UserDefaults.h"
#include "l10n/EnglishTable.h"
#include "l10n/L10n.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <optional>

using namespace rv;

namespace {

// Sets the language preference and the user's preferred languages, then touches the
// preferences so that the language is resolved again, as any change of the preferences does.
void useLanguage(const std::optional<QString> &preference, const QByteArray &languageVariable)
{
    static int tick = 0;
    qputenv("LANGUAGE", languageVariable);
    qputenv("LC_ALL", "");
    qputenv("LC_MESSAGES", "");
    qputenv("LANG", "");
    UserDefaults &defaults = UserDefaults::standard();
    if (preference)
        defaults.setValue(QStringLiteral("rodudovirer.language"), *preference);
    else
        defaults.remove(QStringLiteral("rodudovirer.language"));
    defaults.setValue(QStringLiteral("test.tick"), ++tick);
}

struct LanguageCase
{
    std::optional<QString> preference;
    QByteArray preferredLanguages;
    const char *expected;
};

class LanguageResolution : public ::testing::TestWithParam<LanguageCase>
{
};

TEST_P(LanguageResolution, PicksPortugueseOrEnglish)
{
    const LanguageCase &c = GetParam();
    useLanguage(c.preference, c.preferredLanguages);
    EXPECT_EQ(L10n::language(), QLatin1String(c.expected));
    EXPECT_EQ(L10n::t(QStringLiteral("Copiar")),
              QLatin1String(c.expected) == QLatin1String("en") ? QStringLiteral("Copy") : QStringLiteral("Copiar"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LanguageResolution,
    ::testing::Values(LanguageCase{QStringLiteral("en"), "pt_BR", "en"},
                      LanguageCase{QStringLiteral("pt"), "en_US", "pt"},
                      LanguageCase{std::nullopt, "en_GB:pt_BR", "en"},
                      LanguageCase{QStringLiteral("system"), "en_GB:pt_BR", "en"},
                      LanguageCase{std::nullopt, "es_ES:en_US", "pt"},
                      LanguageCase{std::nullopt, "", "pt"},
                      LanguageCase{std::nullopt, "C", "pt"},
                      LanguageCase{QStringLiteral("EN"), "pt_BR", "pt"},
                      LanguageCase{QStringLiteral("fr"), "en_US", "en"}),
    [](const ::testing::TestParamInfo<LanguageCase> &info) {
        const QString preference = info.param.preference.value_or(QStringLiteral("absent"));
        return QStringLiteral("case%1_%2_gives_%3")
            .arg(info.index)
            .arg(preference)
            .arg(QLatin1String(info.param.expected))
            .toStdString();
    });

TEST(L10n, PreferredLanguagesFallBackToTheLocaleVariables)
{
    qputenv("LANGUAGE", "");
    qputenv("LC_ALL", "");
    qputenv("LC_MESSAGES", "en_GB.UTF-8");
    qputenv("LANG", "pt_BR.UTF-8");
    EXPECT_EQ(L10n::preferredLanguages(), QStringList{QStringLiteral("en_GB.UTF-8")});
    qputenv("LC_MESSAGES", "");
    qputenv("LANG", "POSIX");
    EXPECT_TRUE(L10n::preferredLanguages().isEmpty());
}

TEST(L10n, AChangeOfPreferenceAppliesToTheNextLookup)
{
    useLanguage(QStringLiteral("pt"), "en_US");
    EXPECT_EQ(L10n::t(QStringLiteral("Copiar")), QStringLiteral("Copiar"));
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("en"));
    EXPECT_EQ(L10n::t(QStringLiteral("Copiar")), QStringLiteral("Copy"));
}

TEST(L10n, FormatsInBothLanguages)
{
    useLanguage(QStringLiteral("en"), "");
    EXPECT_EQ(L10n::t(QStringLiteral("%@%% utilizado"), 42), QStringLiteral("42% used"));
    EXPECT_EQ(L10n::t(QStringLiteral("há %d min"), 5), QStringLiteral("5 min ago"));
    useLanguage(QStringLiteral("pt"), "");
    EXPECT_EQ(L10n::t(QStringLiteral("%@%% utilizado"), 42), QStringLiteral("42% utilizado"));
    EXPECT_EQ(L10n::t(QStringLiteral("há %d min"), 5), QStringLiteral("há 5 min"));
}

TEST(L10n, FormatUsesTheCLocale)
{
    EXPECT_EQ(L10n::format(QStringLiteral("%d itens · %@"), {1234567, 2.5}), QStringLiteral("1234567 itens · 2.5"));
    EXPECT_EQ(L10n::format(QStringLiteral("%@ e %@"), {QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("a e b"));
    EXPECT_EQ(L10n::format(QStringLiteral("100%%"), {}), QStringLiteral("100%"));
}

TEST(L10n, LooksUpDecomposedKeysAndLeavesUnknownKeysAlone)
{
    useLanguage(QStringLiteral("en"), "");
    const QString decomposed = QStringLiteral("Configurações").normalized(QString::NormalizationForm_D);
    ASSERT_NE(decomposed, QStringLiteral("Configurações"));
    EXPECT_EQ(L10n::t(decomposed), QStringLiteral("Settings"));
    EXPECT_EQ(L10n::t(QStringLiteral("Texto que não está na tabela")), QStringLiteral("Texto que não está na tabela"));
    EXPECT_EQ(L10n::t(QString()), QString());
}

TEST(AppLanguage, RawValuesAreExact)
{
    EXPECT_EQ(appLanguage::allCases(), (QList<AppLanguage>{AppLanguage::System, AppLanguage::Pt, AppLanguage::En}));
    EXPECT_EQ(appLanguage::fromRawValue(QStringLiteral("en")), AppLanguage::En);
    EXPECT_EQ(appLanguage::fromRawValue(QStringLiteral("EN")), std::nullopt);
    EXPECT_EQ(appLanguage::rawValue(AppLanguage::System), QStringLiteral("system"));
}

QStringList specifiers(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%(?:@|d|%)"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return found;
}

TEST(EnglishTable, HoldsDistinctKeysWhoseTextsKeepSpecifiersAndLineBreaks)
{
    const auto pairs = l10n::englishPairs();
    EXPECT_EQ(pairs.size(), 681u);
    QSet<QString> keys;
    for (const auto &pair : pairs) {
        const QString key = QString::fromUtf8(pair.key).normalized(QString::NormalizationForm_C);
        const QString english = QString::fromUtf8(pair.english);
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(key.isEmpty());
        EXPECT_FALSE(english.isEmpty());
        EXPECT_FALSE(keys.contains(key));
        keys.insert(key);
        EXPECT_EQ(specifiers(english), specifiers(key));
        EXPECT_EQ(english.count(QLatin1Char('\n')), key.count(QLatin1Char('\n')));
    }
    EXPECT_EQ(L10n::englishTable().size(), keys.size());
}

} // namespace
