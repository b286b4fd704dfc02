#include "settings/SettingsSection.h"

#include "l10n/L10n.h"
#include "ui/SettingsStyle.h"

namespace rv::settingsSection {

namespace {

struct Page
{
    SettingsSection section;
    const char *raw;
    const char *title;
    const char *shortText;
    const char *subtitle;
    const char *symbol;
};

constexpr Page pages[] = {
    {SettingsSection::Appearance, "appearance", "Aparência", "Aparência", "Um sorriso. Do seu jeito.", "face.smiling"},
    {SettingsSection::Automation, "automation", "Automações", "Automações", "Ações silenciosas em segundo plano.",
     "wand.and.stars"},
    {SettingsSection::Privacy, "privacy", "Privacidade", "Privacidade", "Tudo local. Você vê e controla o que sai.",
     "shield.lefthalf.filled"},
    {SettingsSection::System, "system", "Sistema", "Sistema", "Comportamento do app no seu Mac.", "macwindow"},
    {SettingsSection::Recap, "recap", "Seu Pelda até agora", "Seu Pelda", "Um resumo do seu uso — 100% neste Mac.",
     "chart.bar.fill"},
    {SettingsSection::About, "about", "Sobre & Ajuda", "Sobre", "Privacidade, suporte e créditos.", "info.circle"},
};

const Page &page(SettingsSection section)
{
    return pages[int(section)];
}

QString text(const char *key)
{
    return L10n::t(QString::fromUtf8(key));
}

} // namespace

QString rawValue(SettingsSection section)
{
    return QString::fromLatin1(page(section).raw);
}

std::optional<SettingsSection> fromRawValue(const QString &raw)
{
    for (const Page &candidate : pages) {
        if (raw == QLatin1String(candidate.raw))
            return candidate.section;
    }
    return std::nullopt;
}

SettingsSection initial()
{
    return fromRawValue(qEnvironmentVariable("SNAP_SETTINGS")).value_or(SettingsSection::Appearance);
}

QList<SettingsSection> firstGroup()
{
    return {SettingsSection::Appearance, SettingsSection::Automation, SettingsSection::System};
}

QList<SettingsSection> secondGroup()
{
    return {SettingsSection::Privacy, SettingsSection::Recap, SettingsSection::About};
}

QString title(SettingsSection section) { return text(page(section).title); }
QString shortText(SettingsSection section) { return text(page(section).shortText); }
QString subtitle(SettingsSection section) { return text(page(section).subtitle); }
QString symbol(SettingsSection section) { return QString::fromLatin1(page(section).symbol); }

QColor accent(SettingsSection section)
{
    switch (section) {
    case SettingsSection::Appearance:
    case SettingsSection::System:
        return SettingsStyle::lilac();
    case SettingsSection::Automation:
    case SettingsSection::Privacy:
        return SettingsStyle::mint();
    case SettingsSection::Recap:
    case SettingsSection::About:
        return SettingsStyle::peach();
    }
    return SettingsStyle::lilac();
}

} // namespace rv::settingsSection
