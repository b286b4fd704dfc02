#include "search/SearchEngine.h"

#include "clipboard/ClipItem.h"
#include "notes/NoteItem.h"
#include "pelda/PeldaItem.h"
#include "screenshots/ScreenshotText.h"
#include "search/Ranking.h"
#include "search/SearchDocs.h"

#include <QSet>
#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace rv {

namespace {

std::optional<TitleRange> matchRangeOf(const QString &title, const QString &query)
{
    const qsizetype at = title.indexOf(query, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    return TitleRange{at, query.size()};
}

qint64 sortDate(const QDateTime &date)
{
    return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

} // namespace

SearchEngine::SearchEngine(Scheduler &scheduler, FrecencyStore::Options frecency)
    : m_scheduler(scheduler)
    , m_frecency(std::move(frecency))
{
}

void SearchEngine::rebuild(const QList<ClipItem> &clips, const QList<NoteItem> &notes,
                           const QList<PeldaItem> &pelda, const QList<ScreenshotText> &shots)
{
    m_docs.clear();
    m_docs.reserve(clips.size() + notes.size() + pelda.size() + shots.size());
    for (const ClipItem &clip : clips)
        m_docs.append(SearchDocs::fromClip(clip));
    for (const NoteItem &note : notes) {
        if (std::optional<SearchDoc> doc = SearchDocs::fromNote(note))
            m_docs.append(std::move(*doc));
    }
    for (const PeldaItem &item : pelda)
        m_docs.append(SearchDocs::fromPelda(item));
    for (const ScreenshotText &shot : shots)
        m_docs.append(SearchDocs::fromShot(shot));
    reindex();
}

void SearchEngine::reindex()
{
    // Token texts are looked up as views into the haystacks, hashed by the standard library:
    // Qt's string hash costs several times more, and the rebuild hashes every word of every
    // document.
    std::unordered_map<std::u16string_view, std::size_t> numbers;
    numbers.reserve(std::size_t(m_tokenList.size()) + 1024);
    std::vector<QStringView> tokens;
    std::vector<std::vector<int>> postings;
    const auto add = [&](QStringView token, int number) {
        const auto [it, isNew] = numbers.try_emplace(std::u16string_view(token.utf16(), token.size()), tokens.size());
        if (isNew) {
            tokens.push_back(token);
            postings.push_back({number});
        } else if (std::vector<int> &list = postings[it->second]; list.back() != number) {
            list.push_back(number);
        }
    };
    m_dates.clear();
    m_dates.reserve(m_docs.size());
    m_wholeTextToken.clear();
    m_wholeTextToken.reserve(m_docs.size());
    for (int number = 0; number < m_docs.size(); ++number) {
        const SearchDoc &doc = m_docs[number];
        m_dates.push_back(sortDate(doc.date));
        m_wholeTextToken.push_back(false);
        bool hasToken = false;
        Ranking::forEachToken(doc.haystack, [&](QStringView token) {
            add(token, number);
            hasToken = true;
        });
        if (hasToken)
            continue;
        // Nothing but one-character words: the whole text is the document's one token.
        const QStringView whole = Ranking::trimmedOfSpaceAndLineBreaks(doc.haystack);
        if (!whole.isEmpty()) {
            add(whole, number);
            m_wholeTextToken.back() = true;
        }
    }
    // Sorted, the tokens that begin with a query token lie together.
    std::vector<std::size_t> order(tokens.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&tokens](std::size_t a, std::size_t b) { return tokens[a] < tokens[b]; });
    m_tokenList.clear();
    m_postings.clear();
    m_tokenList.reserve(tokens.size());
    m_postings.reserve(tokens.size());
    for (std::size_t i : order) {
        m_tokenList.append(tokens[i].toString());
        m_postings.push_back(std::move(postings[i]));
    }
}

QList<ScoredDoc> SearchEngine::search(const QString &query, int limit) const
{
    const QString text = Ranking::normalizedQuery(query);
    if (text.isEmpty() || limit <= 0)
        return {};
    const QList<QStringView> queryTokens = Ranking::pieces(text);
    if (queryTokens.isEmpty())
        return {};

    // matched[d] counts the query tokens found so far in document d: after the last token the
    // candidates are the documents that every token found.
    std::vector<int> matched(m_docs.size(), 0);
    for (int round = 0; round < queryTokens.size(); ++round) {
        const QStringView wanted = queryTokens[round];
        bool any = false;
        const auto first = std::lower_bound(m_tokenList.cbegin(), m_tokenList.cend(), wanted,
                                            [](const QString &token, QStringView key) { return QStringView(token) < key; });
        for (qsizetype t = first - m_tokenList.cbegin(); t < m_tokenList.size() && m_tokenList[t].startsWith(wanted); ++t) {
            if (!Ranking::isCharacterBoundary(m_tokenList[t], wanted.size()))
                continue;
            for (int number : m_postings[t]) {
                if (matched[number] == round) {
                    matched[number] = round + 1;
                    any = true;
                }
            }
        }
        if (!any)
            return {};
    }

    struct Hit
    {
        int number;
        int score;
    };
    // A query of one word found through a word of the document begins that word: the ladder
    // needs only its first two rungs.
    const bool oneWord = queryTokens.size() == 1 && queryTokens[0] == text;
    const auto scoreOf = [&](int number) {
        const QString &haystack = m_docs[number].haystack;
        if (!oneWord || m_wholeTextToken[number])
            return Ranking::score(haystack, text);
        return haystack == text ? 1000 : Ranking::startsWith(haystack, text) ? 500 : 300;
    };
    std::vector<Hit> hits;
    for (int number = 0; number < int(matched.size()); ++number) {
        if (matched[number] == int(queryTokens.size()))
            hits.push_back({number, scoreOf(number)});
    }
    const auto better = [this](const Hit &a, const Hit &b) {
        if (a.score != b.score)
            return a.score > b.score;
        return m_dates[a.number] > m_dates[b.number];
    };
    const auto end = hits.begin() + std::min<std::size_t>(hits.size(), std::size_t(limit));
    std::partial_sort(hits.begin(), end, hits.end(), better);

    QList<ScoredDoc> result;
    result.reserve(end - hits.begin());
    for (auto it = hits.begin(); it != end; ++it) {
        const SearchDoc &doc = m_docs[it->number];
        result.append({doc, it->score, matchRangeOf(doc.title, text)});
    }
    return result;
}

QList<SearchDoc> SearchEngine::recents(int limit)
{
    if (m_docs.isEmpty() || limit <= 0)
        return {};
    const double now = double(m_scheduler.wallNow().toMSecsSinceEpoch()) / 1000.0;
    std::vector<std::pair<double, int>> used;
    std::vector<int> others;
    for (int number = 0; number < m_docs.size(); ++number) {
        const double score = m_frecency.score(m_docs[number].id, now);
        if (score > 0)
            used.emplace_back(score, number);
    }
    std::stable_sort(used.begin(), used.end(), [](const auto &a, const auto &b) { return a.first > b.first; });

    QList<SearchDoc> result;
    QSet<QString> listed;
    for (const auto &[score, number] : used) {
        if (result.size() == limit)
            return result;
        result.append(m_docs[number]);
        listed.insert(m_docs[number].id);
    }
    for (int number = 0; number < m_docs.size(); ++number) {
        if (!listed.contains(m_docs[number].id))
            others.push_back(number);
    }
    std::stable_sort(others.begin(), others.end(), [this](int a, int b) { return m_dates[a] > m_dates[b]; });
    for (int number : others) {
        if (result.size() == limit)
            break;
        result.append(m_docs[number]);
    }
    return result;
}

void SearchEngine::remove(const QString &id)
{
    m_docs.removeIf([&id](const SearchDoc &doc) { return doc.id == id; });
    reindex();
}

} // namespace rv
