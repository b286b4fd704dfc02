/*
 * Flattens the tab's modes, clips, snippets and queued texts into maps of plain values that the
 * views read by key. Each function builds its rows afresh from its arguments and keeps nothing
 * between calls. A clip's look is settled in clip(), where title, weight, line count and detail
 * follow from the same few tests.
 */
#include "clipboard/ClipTabRows.h"

#include "clipboard/ClipCardRules.h"
#include "clipboard/ClipColor.h"
#include "infra/ShownText.h"
#include "l10n/L10n.h"

#include <QFont>

namespace rv::clipTabRows {

namespace {

QString modeSymbol(ClipMode mode)
{
    switch (mode) {
    case ClipMode::History:
        return QStringLiteral("clock");
    case ClipMode::Snippets:
        return QStringLiteral("doc.text");
    case ClipMode::Stack:
        return QStringLiteral("list.bullet.rectangle");
    }
    return {};
}

} // namespace

QVariantList modes(ClipMode current, qsizetype queued)
{
    QVariantList modes;
    for (const ClipMode mode : clipMode::allCases()) {
        // An empty queue shows no badge rather than "0".
        const bool badged = mode == ClipMode::Stack && queued > 0;
        modes.append(QVariantMap{{QStringLiteral("raw"), clipMode::rawValue(mode)},
                                 {QStringLiteral("title"), clipMode::label(mode)},
                                 {QStringLiteral("symbol"), modeSymbol(mode)},
                                 {QStringLiteral("active"), mode == current},
                                 {QStringLiteral("badge"), badged ? QString::number(queued) : QString()}});
    }
    return modes;
}

QVariantMap clip(const ClipItem &clip)
{
    // Tested before the kind, so a text that is a colour code gets the colour look whatever the
    // clip's kind.
    const std::optional<QColor> code = ClipColor::parse(clip.text);

    const std::optional<QString> host = clip.host();
    // The fallback look, kept by ordinary texts and by links without a host; the branches below
    // replace it.
    int weight = QFont::Normal;
    int lines = 2;
    QString title = clipCard::preview(clip.text.value_or(QString()), lines);
    if (code) {
        // Changes the shown title only, "#6b4ff2" becoming "#6B4FF2"; the clip keeps its text as
        // copied.
        title = title.toUpper();
        weight = QFont::DemiBold;
        lines = 0;
    } else if (clip.kind == ClipKind::Image) {
        title = L10n::t(QStringLiteral("Imagem"));
        weight = QFont::Medium;
        lines = 1;
    } else if (clip.kind == ClipKind::Link && host) {
        title = *host;
        weight = QFont::Medium;
        lines = 1;
    }

    // Stays empty for ordinary texts and images. A link shows its text here because its title may
    // be the host alone.
    QString detail;
    if (code)
        detail = L10n::t(QStringLiteral("Cor"));
    else if (clip.kind == ClipKind::Link)
        detail = clipCard::preview(clip.text.value_or(QString()), 1);

    const bool pinned = clip.isPinned();
    // The age is not among the keys: ClipTabList compares whole rows, and an age here would make
    // them differ and reset the list as the clock moves.
    return QVariantMap{
        {QStringLiteral("id"), uuidText(clip.id)},
        {QStringLiteral("isImage"), clip.kind == ClipKind::Image},
        {QStringLiteral("colorCode"), code.has_value()},
        {QStringLiteral("tint"), clipCard::tint(clip)},
        {QStringLiteral("tileSymbol"), clip.kind == ClipKind::Link ? QStringLiteral("link") : QStringLiteral("text.alignleft")},
        {QStringLiteral("title"), title},
        {QStringLiteral("titleMonospaced"), code.has_value()},
        {QStringLiteral("titleWeight"), weight},
        {QStringLiteral("titleLines"), lines},
        {QStringLiteral("detail"), detail},
        {QStringLiteral("pinned"), pinned},
        {QStringLiteral("pinSymbol"), pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin")},
        {QStringLiteral("pinLabel"), pinned ? L10n::t(QStringLiteral("Desafixar")) : L10n::t(QStringLiteral("Fixar"))},
    };
}

QVariantList snippets(const QList<Snippet> &snippets)
{
    QVariantList rows;
    for (const Snippet &each : snippets) {
        // The content goes out whole, unlike the queue's texts, which are cut to a title.
        rows.append(QVariantMap{{QStringLiteral("id"), uuidText(each.id)},
                                {QStringLiteral("name"), each.name},
                                {QStringLiteral("content"), each.content}});
    }
    return rows;
}

QVariantList queue(const QStringList &entries)
{
    QVariantList rows;
    for (int index = 0; index < entries.size(); ++index) {
        // The index counts from 0 and the badge from 1: three entries read "próx", "2" and "3".
        rows.append(QVariantMap{{QStringLiteral("index"), index},
                                {QStringLiteral("text"), shownText::title(entries.at(index)).toString()},
                                {QStringLiteral("badge"), index == 0 ? L10n::t(QStringLiteral("próx")) : QString::number(index + 1)},
                                {QStringLiteral("next"), index == 0}});
    }
    return rows;
}

} // namespace rv::clipTabRows
