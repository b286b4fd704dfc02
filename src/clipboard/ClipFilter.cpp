/*
 * Names the filters and modes of the clip lists and decides which clips a filter lets through. One
 * table per enum supplies its cases, raw values and labels, so these cannot drift apart between
 * functions. Labels are Portuguese source texts that pass through L10n::t at each call.
 */
#include "clipboard/ClipFilter.h"

#include "clipboard/ClipColor.h"
#include "clipboard/ClipItem.h"
#include "clipboard/NamedCases.h"
#include "l10n/L10n.h"

namespace rv {

namespace {
// A case added to the enum needs a row here and a branch in admits().
const namedCases::Entry<ClipFilter> filters[] = {
    {ClipFilter::All, "all", "Tudo"},     {ClipFilter::Pinned, "pinned", "Fixados"}, {ClipFilter::Text, "text", "Texto"},
    {ClipFilter::Link, "link", "Links"}, {ClipFilter::Image, "image", "Imagens"},
};

const namedCases::Entry<ClipMode> modes[] = {
    {ClipMode::History, "history", "Histórico"},
    {ClipMode::Snippets, "snippets", "Snippets"},
    {ClipMode::Stack, "stack", "Fila"},
};
} // namespace

QList<ClipFilter> clipFilter::allCases() { return namedCases::all(filters); }
QString clipFilter::rawValue(ClipFilter filter) { return QString::fromUtf8(namedCases::find(filters, filter).raw); }
std::optional<ClipFilter> clipFilter::fromRawValue(const QString &raw) { return namedCases::fromRaw(filters, raw); }
QString clipFilter::label(ClipFilter filter) { return L10n::t(QString::fromUtf8(namedCases::find(filters, filter).label)); }

bool clipFilter::admits(ClipFilter filter, const ClipItem &clip)
{
    switch (filter) {
    case ClipFilter::All:
        return true;
    case ClipFilter::Pinned:
        return clip.isPinned();
    case ClipFilter::Text:
        // A text that parses as a colour is held back: " #fff " is, since blanks are trimmed,
        // while "#ffff" with its four digits stays an ordinary text.
        return clip.kind == ClipKind::Text && !ClipColor::parse(clip.text);
    case ClipFilter::Link:
        return clip.kind == ClipKind::Link;
    case ClipFilter::Image:
        return clip.kind == ClipKind::Image;
    }
    // Reached only by a value outside the enum, which admits nothing.
    return false;
}

QList<ClipMode> clipMode::allCases() { return namedCases::all(modes); }
QString clipMode::rawValue(ClipMode mode) { return QString::fromUtf8(namedCases::find(modes, mode).raw); }
std::optional<ClipMode> clipMode::fromRawValue(const QString &raw) { return namedCases::fromRaw(modes, raw); }
QString clipMode::label(ClipMode mode) { return L10n::t(QString::fromUtf8(namedCases::find(modes, mode).label)); }

} // namespace rv
