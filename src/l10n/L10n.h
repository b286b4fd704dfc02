#pragma once
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

namespace rv {

// The user's language preference ("rodudovirer.language").
enum class AppLanguage { System, Pt, En };

namespace appLanguage {
QString rawValue(AppLanguage language);
// Exact, case-sensitive: "EN" or "fr" give none.
std::optional<AppLanguage> fromRawValue(const QString &raw);
QList<AppLanguage> allCases();
} // namespace appLanguage

// Every interface text is written as a Portuguese literal that is its own key; t() gives the
// English text from the built-in table when the language resolves to English. A key whose words
// name a thing only a Mac has shows its Linux wording instead, in either language (LinuxTexts).
namespace L10n {

QString t(const QString &key);
// The text of `key` in `language` ("pt" or "en"), whatever the language in force.
QString textIn(const QString &language, const QString &key);

// Formats with %@ (any value as text), %d (an integer) and %% in the C locale: numbers are
// never grouped and decimals use a full stop.
QString format(const QString &format, const QVariantList &arguments);

template <typename... Args>
QString t(const QString &formatText, const Args &...arguments)
{
    return format(t(formatText), QVariantList{QVariant::fromValue(arguments)...});
}

// "pt" or "en": resolved on first use and again on every change of the preferences.
QString language();

// The locale of the language in force (Brazilian Portuguese or American English): numbers,
// sizes and dates shown to the user read in the interface's language, whatever the system's.
QLocale locale();

// The language that the preference and the user's preferred languages give now.
QString resolve();

// The user's preferred languages, first choice first: $LANGUAGE (a colon list), else the first of
// $LC_ALL, $LC_MESSAGES, $LANG. "C" and "POSIX" name no language.
QStringList preferredLanguages();

// The English table, keyed by the NFC form of the Portuguese text.
const QHash<QString, QString> &englishTable();

} // namespace L10n
} // namespace rv
