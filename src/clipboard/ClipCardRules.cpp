#include "clipboard/ClipCardRules.h"

#include "clipboard/ClipColor.h"
#include "ui/Theme.h"

namespace rv::clipCard {

QColor tint(const ClipItem &clip)
{
    if (const std::optional<QColor> code = ClipColor::parse(clip.text))
        return *code;
    switch (clip.kind) {
    case ClipKind::Text:
        return Theme::accent();
    case ClipKind::Link:
        return Theme::cyan();
    case ClipKind::Image:
        return Theme::magenta();
    }
    return Theme::accent();
}

QString preview(const QString &text, int lines)
{
    constexpr qsizetype charactersPerLine = 1024;
    qsizetype cut = std::min(text.size(), qsizetype(lines + 1) * charactersPerLine);
    qsizetype lineEnd = -1;
    for (int line = 0; line <= lines; ++line) {
        lineEnd = text.indexOf(u'\n', lineEnd + 1);
        if (lineEnd < 0 || lineEnd >= cut)
            break;
    }
    if (lineEnd >= 0 && lineEnd < cut)
        cut = lineEnd;
    if (cut == text.size())
        return text;
    // A character outside the basic plane is kept whole or not at all.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

QString kindSymbol(const ClipItem &clip)
{
    if (ClipColor::parse(clip.text))
        return QStringLiteral("paintpalette.fill");
    switch (clip.kind) {
    case ClipKind::Text:
        return QStringLiteral("text.alignleft");
    case ClipKind::Link:
        return QStringLiteral("link");
    case ClipKind::Image:
        return QStringLiteral("photo");
    }
    return {};
}

QString filterSymbol(ClipFilter filter)
{
    switch (filter) {
    case ClipFilter::All:
        return QStringLiteral("square.grid.2x2");
    case ClipFilter::Pinned:
        return QStringLiteral("pin.fill");
    case ClipFilter::Text:
        return QStringLiteral("text.alignleft");
    case ClipFilter::Link:
        return QStringLiteral("link");
    case ClipFilter::Image:
        return QStringLiteral("photo");
    }
    return {};
}

QVariantMap chip(ClipFilter filter, bool active)
{
    return QVariantMap{{QStringLiteral("raw"), clipFilter::rawValue(filter)},
                       {QStringLiteral("label"), clipFilter::label(filter)},
                       {QStringLiteral("symbol"), filterSymbol(filter)},
                       {QStringLiteral("active"), active}};
}

} // namespace rv::clipCard
