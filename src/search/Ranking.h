#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

// The text rules of search. Texts are compared as user-perceived characters (grapheme
// clusters) under canonical equivalence: every text is brought to its searchable form (full,
// locale-independent lower case, then NFC) before it is compared, and a match counts only when
// it starts and ends between two characters. A carriage return followed by a line feed is one
// character, and neither a separator nor a line feed.
namespace rv::Ranking {

// The 17 characters that separate words: space - _ / . : @ # line feed, tab " ' ( ) , ; =
const QSet<QChar> &separators();

// Full lower case, then canonical composition.
QString searchable(QStringView text);
// A query's searchable form, without the spaces and tabs at either end (line breaks stay).
QString normalizedQuery(QStringView query);

// Whether the character at `position` is one of the separators (a separator code unit that a
// combining mark follows, or the line feed of a line end pair, is not).
bool isSeparatorAt(QStringView text, qsizetype position);

// Calls `visit` with each piece of `text` between separators, in order, empty pieces left out.
template <typename Visit>
void forEachPiece(QStringView text, Visit &&visit)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Every separator is in ASCII punctuation, space or control characters.
        if (c > u'_' || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || !isSeparatorAt(text, i))
            continue;
        if (i > start)
            visit(text.mid(start, i - start));
        start = i + 1;
    }
    if (text.size() > start)
        visit(text.mid(start));
}

// At least two characters, without counting them all.
bool hasTwoCharacters(QStringView text);

// Calls `visit` with each index token of a searchable text: its pieces of two characters or
// more, in order, repeats included.
template <typename Visit>
void forEachToken(QStringView searchableText, Visit &&visit)
{
    forEachPiece(searchableText, [&visit](QStringView piece) {
        if (hasTwoCharacters(piece))
            visit(piece);
    });
}

// The searchable pieces of `text` between separators, empty pieces left out.
QList<QStringView> pieces(QStringView searchableText);
// Index tokens: the lower-cased pieces of at least two characters, in order, repeats kept.
QStringList tokens(QStringView text);
// Query tokens: every lower-cased piece, in order.
QStringList queryTokens(QStringView text);
// Every character of `needle` occurs in `haystack` in the same order, not necessarily together.
bool isSubsequence(QStringView needle, QStringView haystack);

// The rung of the score ladder that a document's haystack reaches for a normalised query:
// the whole text 1000, its beginning 500, the beginning of one of its pieces 300, anywhere 100;
// otherwise 40 when the query's characters occur in order, else 80.
int score(QStringView haystack, QStringView query);

// One normalised query ranked against many haystacks, with what depends on the query alone
// worked out once. The ladder comes in steps, each costlier than the one before and meant for the
// haystacks that the steps before left without a rung; each gives 0 for none of its rungs.
class QueryRanker
{
public:
    explicit QueryRanker(QStringView query);

    int score(QStringView haystack) const;
    // 1000.
    int wholeRung(QStringView haystack) const;
    // 500.
    int beginningRung(QStringView haystack) const;
    // 300 or 100.
    int middleRung(QStringView haystack) const;
    // 40 or 80, never 0.
    int lastRung(QStringView haystack) const;
    // The higher rung of the middle step for this query: 300, or 100 for a query that holds a
    // separator.
    int middleTop() const { return m_oneWord ? 300 : 100; }

private:
    QStringView m_query;
    // No separator in the query: its start of a piece is a rung of its own.
    bool m_oneWord;
};

// Character-aware tests on texts already in searchable form.
bool isCharacterBoundary(QStringView text, qsizetype position);
qsizetype characterCount(QStringView text);
bool startsWith(QStringView text, QStringView prefix);
bool hasSeparator(QStringView text);
// `text` without white space and line breaks at either end.
QStringView trimmedOfSpaceAndLineBreaks(QStringView text);

} // namespace rv::Ranking
