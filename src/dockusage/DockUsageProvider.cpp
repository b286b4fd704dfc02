#include "dockusage/DockUsageProvider.h"

#include "dockusage/UsageConstants.h"

#include <QDir>
#include <QImageReader>

namespace rv::dockUsageProvider {

namespace {

QString markName(DockUsageProvider provider)
{
    // ChatGPT's mark is OpenAI's, apart from Codex.
    if (provider == DockUsageProvider::chatGPT)
        return QStringLiteral("openai");
    return rawValue(provider);
}

} // namespace

QString rawValue(DockUsageProvider provider)
{
    switch (provider) {
    case DockUsageProvider::claude:
        return QStringLiteral("claude");
    case DockUsageProvider::chatGPT:
        return QStringLiteral("chatGPT");
    case DockUsageProvider::codex:
        return QStringLiteral("codex");
    case DockUsageProvider::antigravity:
        return QStringLiteral("antigravity");
    case DockUsageProvider::muse:
        return QStringLiteral("muse");
    case DockUsageProvider::grok:
        break;
    }
    return QStringLiteral("grok");
}

std::optional<DockUsageProvider> fromRawValue(const QString &raw)
{
    for (DockUsageProvider provider : allCases()) {
        if (rawValue(provider) == raw)
            return provider;
    }
    return std::nullopt;
}

QList<DockUsageProvider> allCases()
{
    return {DockUsageProvider::claude, DockUsageProvider::chatGPT, DockUsageProvider::codex,
            DockUsageProvider::antigravity, DockUsageProvider::muse, DockUsageProvider::grok};
}

QString displayName(DockUsageProvider provider)
{
    switch (provider) {
    case DockUsageProvider::claude:
        return QStringLiteral("Claude");
    case DockUsageProvider::chatGPT:
        return QStringLiteral("ChatGPT");
    case DockUsageProvider::codex:
        return QStringLiteral("Codex");
    case DockUsageProvider::antigravity:
        return QStringLiteral("Antigravity");
    case DockUsageProvider::muse:
        return QStringLiteral("Muse");
    case DockUsageProvider::grok:
        break;
    }
    return QStringLiteral("Grok");
}

QColor tint(DockUsageProvider provider)
{
    switch (provider) {
    case DockUsageProvider::claude:
        return QColor::fromRgbF(1.00f, 0.59f, 0.40f);
    case DockUsageProvider::chatGPT:
        return QColor::fromRgbF(0.52f, 0.89f, 0.77f);
    case DockUsageProvider::codex:
        return QColor::fromRgbF(0.64f, 0.63f, 1.00f);
    case DockUsageProvider::antigravity:
        return QColor::fromRgbF(0.38f, 0.72f, 1.00f);
    case DockUsageProvider::muse:
        return QColor::fromRgbF(0.30f, 0.58f, 1.00f);
    case DockUsageProvider::grok:
        break;
    }
    return QColor::fromRgbF(0.72f, 0.78f, 0.90f);
}

QStringList desktopIDs(DockUsageProvider provider)
{
    switch (provider) {
    case DockUsageProvider::claude:
        return usageConstants::claudeDesktopIDs;
    case DockUsageProvider::chatGPT:
        return usageConstants::chatGPTDesktopIDs;
    case DockUsageProvider::codex:
        return usageConstants::codexDesktopIDs;
    case DockUsageProvider::antigravity:
        return usageConstants::antigravityDesktopIDs;
    case DockUsageProvider::muse:
        return usageConstants::museDesktopIDs;
    case DockUsageProvider::grok:
        break;
    }
    return usageConstants::grokDesktopIDs;
}

std::optional<QIcon> installedIcon(DockUsageProvider provider, const QStringList &applicationFolders)
{
    for (const QString &id : desktopIDs(provider)) {
        const std::optional<QString> icon = desktopEntries::icon(id, applicationFolders);
        if (!icon)
            continue;
        const QIcon loaded = desktopEntries::loadIcon(*icon);
        if (loaded.isNull())
            return std::nullopt;
        return loaded;
    }
    return std::nullopt;
}

std::map<DockUsageProvider, QImage> bundledMarks(const QString &folder)
{
    std::map<DockUsageProvider, QImage> marks;
    for (DockUsageProvider provider : allCases()) {
        QImageReader reader(QDir(folder).filePath(markName(provider) + QLatin1String(".svg")));
        const QImage image = reader.read();
        if (!image.isNull())
            marks.emplace(provider, image);
    }
    return marks;
}

} // namespace rv::dockUsageProvider
