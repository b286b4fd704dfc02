#include "clipboard/ClipFilter.h"

#include "clipboard/ClipColor.h"
#include "clipboard/ClipItem.h"
#include "l10n/L10n.h"

namespace rv {

namespace {
struct FilterEntry
{
    ClipFilter filter;
    const char *raw;
    const char *label;
};
const FilterEntry filters[] = {
    {ClipFilter::All, "all", "Tudo"},     {ClipFilter::Pinned, "pinned", "Fixados"}, {ClipFilter::Text, "text", "Texto"},
    {ClipFilter::Link, "link", "Links"}, {ClipFilter::Image, "image", "Imagens"},
};

struct ModeEntry
{
    ClipMode mode;
    const char *raw;
    const char *label;
};
const ModeEntry modes[] = {
    {ClipMode::History, "history", "Histórico"},
    {ClipMode::Snippets, "snippets", "Snippets"},
    {ClipMode::Stack, "stack", "Fila"},
};
} // namespace

QList<ClipFilter> clipFilter::allCases()
{
    QList<ClipFilter> all;
    for (const FilterEntry &entry : filters)
        all.append(entry.filter);
    return all;
}

QString clipFilter::rawValue(ClipFilter filter)
{
    return QString::fromUtf8(filters[int(filter)].raw);
}

std::optional<ClipFilter> clipFilter::fromRawValue(const QString &raw)
{
    for (const FilterEntry &entry : filters) {
        if (QLatin1String(entry.raw) == raw)
            return entry.filter;
    }
    return std::nullopt;
}

QString clipFilter::label(ClipFilter filter)
{
    return L10n::t(QString::fromUtf8(filters[int(filter)].label));
}

bool clipFilter::admits(ClipFilter filter, const ClipItem &clip)
{
    switch (filter) {
    case ClipFilter::All:
        return true;
    case ClipFilter::Pinned:
        return clip.isPinned();
    case ClipFilter::Text:
        return clip.kind == ClipKind::Text && !ClipColor::parse(clip.text);
    case ClipFilter::Link:
        return clip.kind == ClipKind::Link;
    case ClipFilter::Image:
        return clip.kind == ClipKind::Image;
    }
    return false;
}

QList<ClipMode> clipMode::allCases()
{
    QList<ClipMode> all;
    for (const ModeEntry &entry : modes)
        all.append(entry.mode);
    return all;
}

QString clipMode::rawValue(ClipMode mode)
{
    return QString::fromUtf8(modes[int(mode)].raw);
}

std::optional<ClipMode> clipMode::fromRawValue(const QString &raw)
{
    for (const ModeEntry &entry : modes) {
        if (QLatin1String(entry.raw) == raw)
            return entry.mode;
    }
    return std::nullopt;
}

QString clipMode::label(ClipMode mode)
{
    return L10n::t(QString::fromUtf8(modes[int(mode)].label));
}

} // namespace rv
