#include "search/Ranking.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>

namespace rv::Ranking {

namespace {

// Below the combining marks every code unit is a character of its own, except a line feed after
// a carriage return.
constexpr char16_t firstCombining = 0x0300;

bool isSimple(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < firstCombining; });
}

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

bool isSpaceOrLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\t': case u'\n': case 0x0B: case 0x0C: case u'\r': case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return c.category() == QChar::Separator_Space;
    }
}

// The length of the character at `at` of a simple text: a line end pair is one character.
qsizetype simpleCharacterLength(QStringView text, qsizetype at)
{
    return text[at] == QLatin1Char('\r') && at + 1 < text.size() && text[at + 1] == QLatin1Char('\n') ? 2 : 1;
}

// The characters of `text`, one view each.
QList<QStringView> characters(QStringView text)
{
    QList<QStringView> result;
    if (isSimple(text)) {
        result.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); i += simpleCharacterLength(text, i))
            result.append(text.mid(i, simpleCharacterLength(text, i)));
        return result;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

constexpr QStringView separatorText = u" -_/.:@#\n\t\"'(),;=";

// separators() as a table, for the test on every character of every text.
bool isSeparatorChar(QChar c)
{
    static const std::array<bool, 128> table = [] {
        std::array<bool, 128> marks{};
        for (QChar separator : separatorText)
            marks[separator.unicode()] = true;
        return marks;
    }();
    return c.unicode() < table.size() && table[c.unicode()];
}

// A character is a few code units at most; this much context on either side decides where its
// edges are (only pathological runs of combining marks are longer).
constexpr qsizetype boundaryContext = 64;

} // namespace

const QSet<QChar> &separators()
{
    static const QSet<QChar> set = [] {
        QSet<QChar> chars;
        for (QChar c : separatorText)
            chars.insert(c);
        return chars;
    }();
    return set;
}

QString searchable(QStringView text)
{
    return text.toString().toLower().normalized(QString::NormalizationForm_C);
}

QString normalizedQuery(QStringView query)
{
    const QString lower = query.toString().toLower();
    qsizetype start = 0;
    qsizetype end = lower.size();
    while (start < end && isSpaceOrTab(lower[start]))
        ++start;
    while (end > start && isSpaceOrTab(lower[end - 1]))
        --end;
    return QStringView(lower).mid(start, end - start).toString().normalized(QString::NormalizationForm_C);
}

bool isSeparatorAt(QStringView text, qsizetype position)
{
    return isSeparatorChar(text[position]) && isCharacterBoundary(text, position)
        && isCharacterBoundary(text, position + 1);
}

bool isCharacterBoundary(QStringView text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return true;
    const char16_t before = text[position - 1].unicode();
    const char16_t after = text[position].unicode();
    if (before < firstCombining && after < firstCombining)
        return !(before == u'\r' && after == u'\n');
    const qsizetype from = qMax<qsizetype>(0, position - boundaryContext);
    const QStringView window = text.mid(from, qMin(text.size(), position + boundaryContext) - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window.data(), window.size());
    finder.setPosition(position - from);
    return finder.isAtBoundary();
}

qsizetype characterCount(QStringView text)
{
    if (!isSimple(text))
        return characters(text).size();
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n') && text[i - 1] == QLatin1Char('\r'))
            --count;
    }
    return count;
}

QList<QStringView> pieces(QStringView text)
{
    QList<QStringView> result;
    forEachPiece(text, [&result](QStringView piece) { result.append(piece); });
    return result;
}

bool hasTwoCharacters(QStringView text)
{
    if (text.size() < 2)
        return false;
    const char16_t first = text[0].unicode();
    const char16_t second = text[1].unicode();
    if (first < firstCombining && second < firstCombining && !(first == u'\r' && second == u'\n'))
        return true;
    return characterCount(text) >= 2;
}

QStringList tokens(QStringView text)
{
    const QString lower = searchable(text);
    QStringList result;
    forEachToken(lower, [&result](QStringView token) { result.append(token.toString()); });
    return result;
}

QStringList queryTokens(QStringView text)
{
    const QString lower = searchable(text);
    QStringList result;
    for (QStringView piece : pieces(lower))
        result.append(piece.toString());
    return result;
}

bool isSubsequence(QStringView needle, QStringView haystack)
{
    if (needle.isEmpty())
        return true;
    if (isSimple(needle) && isSimple(haystack)) {
        qsizetype next = 0;
        for (qsizetype at = 0; at < haystack.size();) {
            const qsizetype length = simpleCharacterLength(haystack, at);
            // Two characters of the same length that start alike are alike: the only two-unit
            // character is the line end pair.
            if (length == simpleCharacterLength(needle, next) && haystack[at] == needle[next]) {
                next += length;
                if (next == needle.size())
                    return true;
            }
            at += length;
        }
        return false;
    }
    const QList<QStringView> wanted = characters(needle);
    qsizetype next = 0;
    for (QStringView character : characters(haystack)) {
        if (character == wanted[next] && ++next == wanted.size())
            return true;
    }
    return false;
}

bool startsWith(QStringView text, QStringView prefix)
{
    return text.startsWith(prefix) && isCharacterBoundary(text, prefix.size());
}


bool hasSeparator(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isSeparatorAt(text, i))
            return true;
    }
    return false;
}

QStringView trimmedOfSpaceAndLineBreaks(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrLineBreak(text[start]))
        ++start;
    while (end > start && isSpaceOrLineBreak(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}


int score(QStringView haystack, QStringView query)
{
    return QueryRanker(query).score(haystack);
}

QueryRanker::QueryRanker(QStringView query)
    : m_query(query)
    , m_oneWord(!hasSeparator(query))
{
}

int QueryRanker::score(QStringView haystack) const
{
    for (int rung : {wholeRung(haystack), beginningRung(haystack), middleRung(haystack)}) {
        if (rung != 0)
            return rung;
    }
    return lastRung(haystack);
}

int QueryRanker::wholeRung(QStringView haystack) const
{
    return haystack == m_query ? 1000 : 0;
}

int QueryRanker::beginningRung(QStringView haystack) const
{
    return startsWith(haystack, m_query) ? 500 : 0;
}

int QueryRanker::middleRung(QStringView haystack) const
{
    // One pass over the occurrences decides both the start of a piece (which a query holding a
    // separator never is) and anywhere.
    bool inside = false;
    for (qsizetype at = haystack.indexOf(m_query); at >= 0; at = haystack.indexOf(m_query, at + 1)) {
        if (!isCharacterBoundary(haystack, at) || !isCharacterBoundary(haystack, at + m_query.size()))
            continue;
        inside = true;
        if (!m_oneWord)
            break;
        if (at > 0 && isSeparatorAt(haystack, at - 1))
            return 300;
    }
    return inside ? 100 : 0;
}

int QueryRanker::lastRung(QStringView haystack) const
{
    // Only queries of several words, or with separators in them, get here: their words in order
    // but apart rank below their words in another order.
    return isSubsequence(m_query, haystack) ? 40 : 80;
}

} // namespace rv::Ranking
