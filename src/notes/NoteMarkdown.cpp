/*
 * Sorts each line of a note into a kind of block, strips the marks that gave the kind away, and
 * supplies the size and opacity to draw it with. Lines are judged one at a time, with no state
 * carried between them. Inline content goes through two steps, note links to markdown and markdown
 * to rich text, and linkedTitle reads the title back out of an address made that way.
 */
#include "notes/NoteMarkdown.h"

#include "notes/MarkdownInline.h"
#include "notes/NoteLinks.h"
#include "notes/NoteText.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace rv::NoteMarkdown {

namespace {

constexpr auto unicode = QRegularExpression::UseUnicodePropertiesOption;

// Tells a ticked box from a blank one; block asks only after the checklist pattern has matched.
bool isTicked(const QString &line)
{
    static const QRegularExpression ticked(QStringLiteral(R"(^\s*[-*]\s+\[[xX]\])"), unicode);
    return ticked.match(line).hasMatch();
}

} // namespace

QList<Block> blocks(const QString &text)
{
    QList<Block> result;
    // Empty lines are kept, so a block's index is also its line's position in the text.
    const QStringList lines = text.split(QLatin1Char('\n'));
    result.reserve(lines.size());
    for (int index = 0; index < lines.size(); ++index)
        result.append(block(lines.at(index), index));
    return result;
}

Block block(const QString &line, int index)
{
    Block result;
    result.index = index;
    const QString trimmed = NoteText::trimSpacesAndTabs(line);
    // The order of the tests decides: "- [ ] Milk" would pass as a bullet too, so the checklist is
    // tried first. It is matched on the untrimmed line, as its pattern allows leading white space.
    if (trimmed.isEmpty()) {
        result.kind = BlockKind::Gap;
    } else if (NoteLinks::checklistPattern().match(line).hasMatch()) {
        result.kind = BlockKind::Checklist;
        result.ticked = isTicked(line);
        result.content = stripChecklistPrefix(line);
    } else if (const std::optional<int> level = headingLevel(trimmed)) {
        result.kind = BlockKind::Heading;
        result.level = *level;
        result.content = NoteText::trimSpacesAndTabs(stripPrefix(trimmed, QStringLiteral("#"), true));
    } else if (trimmed.startsWith(QLatin1Char('>'))) {
        result.kind = BlockKind::Quote;
        result.content = NoteText::trimSpacesAndTabs(trimmed.mid(1));
    } else if (const std::optional<QString> content = bulletContent(trimmed)) {
        result.kind = BlockKind::Bullet;
        result.content = *content;
    } else {
        result.kind = BlockKind::Paragraph;
        result.content = trimmed;
    }
    return result;
}

std::optional<int> headingLevel(const QString &trimmed)
{
    int count = 0;
    while (count < trimmed.size() && trimmed.at(count) == QLatin1Char('#'))
        ++count;
    // A space must follow the marks, so "#tag" and a bare "##" are no headings. The level has no
    // upper limit here.
    if (count == 0 || count >= trimmed.size() || trimmed.at(count) != QLatin1Char(' '))
        return std::nullopt;
    return count;
}

QString stripPrefix(const QString &text, const QString &prefix, bool repeated)
{
    // Every string starts with an empty prefix, so with `repeated` the loop below would never
    // advance or end.
    if (prefix.isEmpty())
        return text;
    qsizetype start = 0;
    while (QStringView(text).mid(start).startsWith(prefix)) {
        start += prefix.size();
        if (!repeated)
            break;
    }
    return text.mid(start);
}

// White space after the box is optional here, so "- [x]Milk" gives "Milk"; blanks at the line's
// end stay.
QString stripChecklistPrefix(const QString &line)
{
    static const QRegularExpression prefix(QStringLiteral(R"(^\s*[-*]\s+\[[ xX]\]\s*)"), unicode);
    QString content = line;
    const QRegularExpressionMatch match = prefix.match(line);
    if (match.hasMatch())
        content.remove(0, match.capturedLength());
    return content;
}

std::optional<QString> bulletContent(const QString &trimmed)
{
    // The size test comes first because both characters are read by position.
    if (trimmed.size() < 2 || trimmed.at(1) != QLatin1Char(' '))
        return std::nullopt;
    if (trimmed.at(0) != QLatin1Char('-') && trimmed.at(0) != QLatin1Char('*'))
        return std::nullopt;
    return trimmed.mid(2);
}

QString inlineRichText(const QString &content)
{
    // Links have to be rewritten first, since the inline renderer is given them as ordinary
    // markdown links.
    return MarkdownInline::toRichText(NoteLinks::markdownified(content));
}

double fontSize(const Block &block)
{
    switch (block.kind) {
    case BlockKind::Heading:
        // Level 3 and anything deeper share one size.
        return block.level == 1 ? 22 : block.level == 2 ? 18 : 15;
    case BlockKind::Quote:
        return 13;
    case BlockKind::Gap:
    case BlockKind::Checklist:
    case BlockKind::Bullet:
    case BlockKind::Paragraph:
        break;
    }
    return 13.5;
}

double textOpacity(const Block &block)
{
    switch (block.kind) {
    case BlockKind::Heading:
        return 1.0;
    case BlockKind::Quote:
        return 0.6;
    case BlockKind::Checklist:
        return block.ticked ? 0.4 : 0.9;
    case BlockKind::Gap:
    case BlockKind::Bullet:
    case BlockKind::Paragraph:
        break;
    }
    return 0.9;
}

bool isNoteAddress(const QString &address)
{
    // The colon is part of the test, so a longer scheme that merely begins with the same letters
    // does not pass.
    return address.startsWith(QLatin1String(NoteLinks::scheme) + QLatin1Char(':'));
}

std::optional<QString> linkedTitle(const QString &address)
{
    if (!isNoteAddress(address))
        return std::nullopt;
    const QUrlQuery query{QUrl(address)};
    if (!query.hasQueryItem(QStringLiteral("t")))
        return std::nullopt;
    // Full decoding undoes the escapes of noteAddress: "A%20b" comes back as "A b". A link with a
    // blank target has an empty title in its address and ends as none below.
    const QString title = query.queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded);
    if (title.isEmpty())
        return std::nullopt;
    return title;
}

} // namespace rv::NoteMarkdown
