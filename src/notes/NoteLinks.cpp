/*
 * Finds the links in a note's text, reduces lines to titles and rewrites links as markdown with a
 * note address. A title comes from the first line that still has text once its marks are off, then
 * is cut to length. Link targets are trimmed but not cut here; a caller that compares them with
 * titles passes them through boundedTitle first.
 */
#include "notes/NoteLinks.h"

#include "infra/ShownText.h"
#include "l10n/L10n.h"
#include "notes/NoteText.h"

#include <QSet>
#include <QStringTokenizer>

namespace rv::NoteLinks {

namespace {

// Titles of notes are in any script: "\s" must mean Unicode white space, as it does for the
// rest of the program's text handling.
constexpr auto unicode = QRegularExpression::UseUnicodePropertiesOption;

// White space has to follow the marker, so "-5 degrees" stays whole, while "- [x] Milk" loses both
// marker and box.
const QRegularExpression &listMarkerPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[-*]\s+(\[[ xX]\]\s+)?)"), unicode);
    return pattern;
}

bool keptInAddress(char32_t codePoint)
{
    return QChar::isLetterOrNumber(codePoint) || QChar::isMark(codePoint);
}

} // namespace

// With brackets barred from the target, "[[a [[b]]" matches only "[[b]]".
const QRegularExpression &linkPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\[\[([^\[\]\n]+)\]\])"));
    return pattern;
}

const QRegularExpression &checklistPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*[-*]\s+\[[ xX]\])"), unicode);
    return pattern;
}

QStringList targets(const QString &text)
{
    QStringList found;
    QSet<QString> seen;
    QRegularExpressionMatchIterator matches = linkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QString target = NoteText::trimSpacesAndTabs(matches.next().captured(1));
        if (target.isEmpty())
            continue;
        // Only the comparison uses lower case: "[[Plan]] [[plan ]]" gives the one target "Plan".
        const QString key = target.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        found.append(target);
    }
    return found;
}

// The marker pattern is anchored and runs straight after the heading marks come off, before the
// second trim. So "## Plan" and "- [ ] Plan" both give "Plan", but "# - Plan" gives "- Plan". A
// line of nothing but "#" gives an empty title.
QString cleanTitle(const QString &text)
{
    QString title = NoteText::trimSpacesAndTabs(text);
    qsizetype marks = 0;
    while (marks < title.size() && title.at(marks) == QLatin1Char('#'))
        ++marks;
    title.remove(0, marks);
    const QRegularExpressionMatch marker = listMarkerPattern().match(title);
    if (marker.hasMatch())
        title.remove(0, marker.capturedLength());
    return NoteText::trimSpacesAndTabs(title);
}

QString cleanLineStart(QStringView line)
{
    // Heading marks and a list marker come off before a title begins.
    constexpr qsizetype cleanedLength = 2 * shownText::longestTitle;
    // The cut comes before the cleaning, so a very long line costs no more than a short one to
    // clean.
    return cleanTitle(shownText::prefix(NoteText::trimSpacesAndTabs(line), cleanedLength).toString());
}

std::optional<QString> titleLine(const QString &text)
{
    for (const QStringView line : qTokenize(text, QLatin1Char('\n'))) {
        const QString cleaned = cleanLineStart(line);
        if (!cleaned.isEmpty())
            return boundedTitle(cleaned);
    }
    return std::nullopt;
}

QString untitled()
{
    return L10n::t(QStringLiteral("Nova nota"));
}

QString title(const NoteItem &note)
{
    return titleLine(note.text).value_or(untitled());
}

QString boundedTitle(const QString &title)
{
    return NoteText::trimSpacesAndTabs(shownText::title(title)).toString();
}

QString noteAddress(const QString &title)
{
    QString encoded;
    // Walks code points, not UTF-16 units: half of a surrogate pair could be neither classified
    // nor encoded in UTF-8 by itself.
    for (const char32_t codePoint : title.toUcs4()) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        if (keptInAddress(codePoint)) {
            encoded.append(character);
            continue;
        }
        // The cast to quint8 matters where char is signed: byte C3 would otherwise widen to
        // FFFFFFC3. Two digits padded with zero keep each escape at a fixed length, so a space
        // becomes "%20" and a tab "%09". Escaping "&" keeps the title within its query item, and
        // escaping ")" keeps it within the markdown destination.
        for (const char byte : character.toUtf8())
            encoded.append(QStringLiteral("%%1").arg(uint(quint8(byte)), 2, 16, QLatin1Char('0')).toUpper());
    }
    return QLatin1String(scheme) + QStringLiteral("://x?t=") + encoded;
}

QString markdownified(const QString &text)
{
    QString result;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = linkPattern().globalMatch(text);
    if (!matches.hasNext())
        return text;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString target = NoteText::trimSpacesAndTabs(match.captured(1));
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += QLatin1Char('[') + escapeInline(target) + QStringLiteral("](") + noteAddress(target)
            + QLatin1Char(')');
        copied = match.capturedEnd();
    }
    result += QStringView(text).mid(copied);
    return result;
}

QString escapeInline(const QString &text)
{
    // A target is plain text, so a "*" or "]" in it must not start emphasis or close the link's
    // label early.
    static const QString special = QStringLiteral("\\*_`~[]()");
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (special.contains(c))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

QString toggleCheckbox(const QString &line)
{
    const QRegularExpressionMatch match = checklistPattern().match(line);
    if (!match.hasMatch())
        return line;
    // Only the matched start of the line is edited, so "- [ ] a [ ] b" becomes "- [x] a [ ] b" and
    // the later box stays.
    QString prefix = match.captured(0);
    if (prefix.contains(QStringLiteral("[ ]"))) {
        prefix.replace(QStringLiteral("[ ]"), QStringLiteral("[x]"));
    } else {
        prefix.replace(QStringLiteral("[x]"), QStringLiteral("[ ]"));
        prefix.replace(QStringLiteral("[X]"), QStringLiteral("[ ]"));
    }
    return prefix + line.mid(match.capturedEnd());
}

} // namespace rv::NoteLinks
