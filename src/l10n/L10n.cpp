#include "l10n/L10n.h"

#include "infra/UserDefaults.h"
#include "l10n/EnglishTable.h"
#include "l10n/LanguageWatch.h"
#include "l10n/LinuxTexts.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <mutex>

namespace rv {

namespace appLanguage {

QString rawValue(AppLanguage language)
{
    switch (language) {
    case AppLanguage::Pt:
        return QStringLiteral("pt");
    case AppLanguage::En:
        return QStringLiteral("en");
    case AppLanguage::System:
        break;
    }
    return QStringLiteral("system");
}

std::optional<AppLanguage> fromRawValue(const QString &raw)
{
    for (AppLanguage language : allCases()) {
        if (rawValue(language) == raw)
            return language;
    }
    return std::nullopt;
}

QList<AppLanguage> allCases()
{
    return {AppLanguage::System, AppLanguage::Pt, AppLanguage::En};
}

} // namespace appLanguage

namespace L10n {

namespace {

enum class Resolved : int { Portuguese, English };

std::atomic<int> cachedLanguage{int(Resolved::Portuguese)};
std::once_flag cacheOnce;

Resolved resolveCode()
{
    return resolve() == QLatin1String("en") ? Resolved::English : Resolved::Portuguese;
}

void ensureCached()
{
    std::call_once(cacheOnce, [] {
        UserDefaults &defaults = UserDefaults::standard();
        // Any change of any preference re-resolves; the connection lives as long as the process.
        QObject::connect(&defaults, &UserDefaults::changed, &defaults, [] {
            const int resolved = int(resolveCode());
            if (cachedLanguage.exchange(resolved) != resolved)
                Q_EMIT LanguageWatch::shared().languageChanged();
        });
        cachedLanguage.store(int(resolveCode()));
    });
}

bool isLanguageName(const QString &entry)
{
    const QString base = entry.section(QLatin1Char('.'), 0, 0);
    return !base.isEmpty() && base != QLatin1String("C") && base != QLatin1String("POSIX");
}

} // namespace

QStringList preferredLanguages()
{
    QStringList languages;
    const QString list = qEnvironmentVariable("LANGUAGE");
    for (const QString &entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (isLanguageName(entry))
            languages.append(entry);
    }
    if (!languages.isEmpty())
        return languages;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (value.isEmpty())
            continue;
        if (isLanguageName(value))
            languages.append(value);
        break;
    }
    return languages;
}

QString resolve()
{
    const QJsonValue stored = UserDefaults::standard().value(QStringLiteral("rodudovirer.language"));
    const QString preference = stored.isString() ? stored.toString() : QStringLiteral("system");
    if (preference == QLatin1String("pt"))
        return QStringLiteral("pt");
    if (preference == QLatin1String("en"))
        return QStringLiteral("en");
    const QStringList preferred = preferredLanguages();
    const QString first = preferred.isEmpty() ? QStringLiteral("pt") : preferred.first().toLower();
    return first.startsWith(QLatin1String("en")) ? QStringLiteral("en") : QStringLiteral("pt");
}

QString language()
{
    ensureCached();
    return cachedLanguage.load() == int(Resolved::English) ? QStringLiteral("en") : QStringLiteral("pt");
}

QLocale locale()
{
    return QLocale(language() == QLatin1String("en") ? QStringLiteral("en_US") : QStringLiteral("pt_BR"));
}

const QHash<QString, QString> &englishTable()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> built;
        const auto pairs = l10n::englishPairs();
        built.reserve(qsizetype(pairs.size()));
        for (const auto &pair : pairs) {
            built.insert(QString::fromUtf8(pair.key).normalized(QString::NormalizationForm_C),
                         QString::fromUtf8(pair.english).normalized(QString::NormalizationForm_C));
        }
        return built;
    }();
    return table;
}

namespace {

struct LinuxWording
{
    QString portuguese;
    QString english;
};

const QHash<QString, LinuxWording> &linuxTable()
{
    static const QHash<QString, LinuxWording> table = [] {
        QHash<QString, LinuxWording> built;
        const auto texts = l10n::linuxTexts();
        built.reserve(qsizetype(texts.size()));
        for (const auto &text : texts) {
            built.insert(QString::fromUtf8(text.key).normalized(QString::NormalizationForm_C),
                         {QString::fromUtf8(text.portuguese).normalized(QString::NormalizationForm_C),
                          QString::fromUtf8(text.english).normalized(QString::NormalizationForm_C)});
        }
        return built;
    }();
    return table;
}

// The text shown for a key written exactly as the tables hold it, none when neither table has it.
const QString *shownText(const QString &key, bool english)
{
    const QHash<QString, LinuxWording> &wordings = linuxTable();
    if (const auto found = wordings.constFind(key); found != wordings.cend())
        return english ? &found->english : &found->portuguese;
    if (!english)
        return nullptr;
    const QHash<QString, QString> &table = englishTable();
    const auto found = table.constFind(key);
    return found == table.cend() ? nullptr : &*found;
}

QString translated(const QString &key, bool english)
{
    const QString *shown = shownText(key, english);
    if (!shown)
        shown = shownText(key.normalized(QString::NormalizationForm_C), english);
    return shown ? *shown : key;
}

} // namespace

QString t(const QString &key)
{
    ensureCached();
    return translated(key, cachedLanguage.load() == int(Resolved::English));
}

QString textIn(const QString &language, const QString &key)
{
    return translated(key, language == QLatin1String("en"));
}

QString format(const QString &formatText, const QVariantList &arguments)
{
    QString result;
    result.reserve(formatText.size() + 16);
    qsizetype next = 0;
    for (qsizetype i = 0; i < formatText.size(); ++i) {
        const QChar c = formatText.at(i);
        if (c != QLatin1Char('%') || i + 1 >= formatText.size()) {
            result.append(c);
            continue;
        }
        const QChar spec = formatText.at(i + 1);
        if (spec == QLatin1Char('%')) {
            result.append(QLatin1Char('%'));
            ++i;
        } else if (spec == QLatin1Char('@') || spec == QLatin1Char('d')) {
            const QVariant argument = next < arguments.size() ? arguments.at(next) : QVariant();
            ++next;
            if (spec == QLatin1Char('d')) {
                result.append(QString::number(argument.toLongLong()));
            } else if (argument.typeId() == QMetaType::Double || argument.typeId() == QMetaType::Float) {
                result.append(QString::number(argument.toDouble(), 'g', 15));
            } else {
                result.append(argument.toString());
            }
            ++i;
        } else {
            result.append(c);
        }
    }
    return result;
}

} // namespace L10n
} // namespace rv
