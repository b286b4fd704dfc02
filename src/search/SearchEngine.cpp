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
    QList<SearchDoc> docs;
    docs.reserve(clips.size() + notes.size() + pelda.size() + shots.size());
    for (const ClipItem &clip : clips)
        docs.append(SearchDocs::fromClip(clip));
    for (const NoteItem &note : notes) {
        if (std::optional<SearchDoc> doc = SearchDocs::fromNote(note))
            docs.append(std::move(*doc));
    }
    for (const PeldaItem &item : pelda)
        docs.append(SearchDocs::fromPelda(item));
    for (const ScreenshotText &shot : shots)
        docs.append(SearchDocs::fromShot(shot));
    m_docs = std::move(docs);
    reindex();
}

void SearchEngine::reindex()
{
    QHash<QString, QList<int>> postings;
    m_dates.clear();
    m_dates.reserve(m_docs.size());
    QSet<QStringView> seen;
    for (int number = 0; number < m_docs.size(); ++number) {
        const SearchDoc &doc = m_docs[number];
        m_dates.push_back(sortDate(doc.date));
        seen.clear();
        for (QStringView piece : Ranking::pieces(doc.haystack)) {
            if (Ranking::characterCount(piece) < 2 || seen.contains(piece))
                continue;
            seen.insert(piece);
            postings[piece.toString()].append(number);
        }
        if (!seen.isEmpty())
            continue;
        // Nothing but one-character words: the whole text is the document's one token.
        const QStringView whole = Ranking::trimmedOfSpaceAndLineBreaks(doc.haystack);
        if (!whole.isEmpty())
            postings[whole.toString()].append(number);
    }
    m_tokenList.clear();
    m_postings.clear();
    m_tokenList.reserve(postings.size());
    m_postings.reserve(postings.size());
    for (auto it = postings.begin(); it != postings.end(); ++it) {
        m_tokenList.append(it.key());
        m_postings.append(std::move(it.value()));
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
        for (qsizetype t = 0; t < m_tokenList.size(); ++t) {
            if (!Ranking::startsWith(m_tokenList[t], wanted))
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
    std::vector<Hit> hits;
    for (int number = 0; number < int(matched.size()); ++number) {
        if (matched[number] == int(queryTokens.size()))
            hits.push_back({number, Ranking::score(m_docs[number].haystack, text)});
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
