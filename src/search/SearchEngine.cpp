#include "search/SearchEngine.h"

#include "clipboard/ClipItem.h"
#include "notes/NoteItem.h"
#include "pelda/PeldaItem.h"
#include "screenshots/ScreenshotText.h"
#include "search/Ranking.h"
#include "search/SearchDocs.h"

#include <QSet>
#include <algorithm>
#include <bit>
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

    m_postingsBefore.assign(1, 0);
    m_postingsBefore.reserve(m_postings.size() + 1);
    std::vector<qsizetype> tokenCount(m_docs.size() + 1, 0);
    for (const std::vector<int> &list : m_postings) {
        m_postingsBefore.push_back(m_postingsBefore.back() + qsizetype(list.size()));
        for (int number : list)
            ++tokenCount[number + 1];
    }
    // Token by token, each document's list grows in ascending order.
    m_docTokenStart.resize(m_docs.size() + 1);
    std::partial_sum(tokenCount.begin(), tokenCount.end(), m_docTokenStart.begin());
    m_docTokens.resize(std::size_t(m_postingsBefore.back()));
    std::vector<qsizetype> filled(m_docTokenStart.begin(), m_docTokenStart.end() - 1);
    for (int token = 0; token < int(m_postings.size()); ++token) {
        for (int number : m_postings[token])
            m_docTokens[filled[number]++] = token;
    }

    m_byRank.resize(m_docs.size());
    std::iota(m_byRank.begin(), m_byRank.end(), 0);
    std::stable_sort(m_byRank.begin(), m_byRank.end(), [this](int a, int b) { return m_dates[a] > m_dates[b]; });
    m_rank.resize(m_docs.size());
    for (int place = 0; place < int(m_byRank.size()); ++place)
        m_rank[m_byRank[place]] = place;
}

QList<ScoredDoc> SearchEngine::search(const QString &query, int limit) const
{
    const QString text = Ranking::normalizedQuery(query);
    if (text.isEmpty() || limit <= 0)
        return {};
    const QList<QStringView> queryTokens = Ranking::pieces(text);
    if (queryTokens.isEmpty())
        return {};

    // Each query token finds the index tokens that begin with it (and end between characters
    // there), which lie together in the sorted list.
    struct Wanted
    {
        QStringView text;
        qsizetype first;
        qsizetype end;
    };
    std::vector<Wanted> wanted;
    for (QStringView token : queryTokens) {
        const auto first = std::lower_bound(m_tokenList.cbegin(), m_tokenList.cend(), token,
                                            [](const QString &listed, QStringView key) { return QStringView(listed) < key; });
        const auto end = std::partition_point(first, m_tokenList.cend(),
                                              [token](const QString &listed) { return listed.startsWith(token); });
        if (first == end)
            return {};
        wanted.push_back({token, first - m_tokenList.cbegin(), end - m_tokenList.cbegin()});
    }
    const auto postingsOf = [this](const Wanted &w) { return m_postingsBefore[w.end] - m_postingsBefore[w.first]; };
    std::stable_sort(wanted.begin(), wanted.end(),
                     [&postingsOf](const Wanted &a, const Wanted &b) { return postingsOf(a) < postingsOf(b); });
    const auto found = [](const QString &listed, const Wanted &w) {
        return Ranking::isCharacterBoundary(listed, w.text.size());
    };

    // The candidates, one bit per place in the order of equal scores: the documents of the
    // rarest token, then only those that hold every other one too.
    using Places = std::vector<quint64>;
    const auto placesOf = [&](const Wanted &w) {
        Places places((std::size_t(m_docs.size()) + 63) / 64, 0);
        for (qsizetype t = w.first; t < w.end; ++t) {
            if (!found(m_tokenList[t], w))
                continue;
            for (int number : m_postings[t])
                places[std::size_t(m_rank[number]) / 64] |= quint64(1) << (m_rank[number] % 64);
        }
        return places;
    };
    Places candidates = placesOf(wanted.front());
    const auto holds = [&](int number, const Wanted &w) {
        const auto end = m_docTokens.begin() + m_docTokenStart[number + 1];
        for (auto it = std::lower_bound(m_docTokens.begin() + m_docTokenStart[number], end, int(w.first));
             it != end && *it < w.end; ++it) {
            if (found(m_tokenList[*it], w))
                return true;
        }
        return false;
    };
    const auto forEachCandidate = [&candidates](auto &&visit) {
        for (std::size_t word = 0; word < candidates.size(); ++word) {
            for (quint64 bits = candidates[word]; bits != 0; bits &= bits - 1)
                visit(int(word * 64 + std::size_t(std::countr_zero(bits))));
        }
    };
    for (std::size_t i = 1; i < wanted.size(); ++i) {
        // A look into a candidate's own tokens costs as much as a few dozen postings, which are
        // read in a row: the cheaper of the two narrows.
        qsizetype count = 0;
        for (quint64 word : candidates)
            count += std::popcount(word);
        if (postingsOf(wanted[i]) < count * 32) {
            const Places other = placesOf(wanted[i]);
            for (std::size_t word = 0; word < candidates.size(); ++word)
                candidates[word] &= other[word];
            continue;
        }
        forEachCandidate([&](int place) {
            if (!holds(m_byRank[place], wanted[i]))
                candidates[std::size_t(place) / 64] &= ~(quint64(1) << (place % 64));
        });
    }

    // The ladder step by step, cheap checks first: a step looks for its rungs among the
    // candidates the steps before left, in the order of equal scores, and stops early once its
    // higher rung alone fills the list; the candidates it leaves go on to the next step.
    struct Hit
    {
        int number;
        int score;
    };
    std::vector<Hit> best;
    std::vector<int> left;
    forEachCandidate([&left](int place) { left.push_back(place); });
    // A query of one word found through a word of the document begins that word: the ladder
    // needs only its first three rungs.
    const bool oneWord = queryTokens.size() == 1 && queryTokens[0] == text;
    const Ranking::QueryRanker ranker(text);
    enum class Step { Whole, Beginning, Middle, Last };
    for (const Step step : {Step::Whole, Step::Beginning, Step::Middle, Step::Last}) {
        const int higherRung = step == Step::Whole ? 1000
            : step == Step::Beginning              ? 500
            : step == Step::Middle                 ? ranker.middleTop()
                                                   : 80;
        const std::size_t wantedCount = std::size_t(limit) - best.size();
        std::vector<Hit> found;
        std::size_t higher = 0;
        std::vector<int> leftOver;
        for (std::size_t i = 0; i < left.size() && higher < wantedCount; ++i) {
            const int number = m_byRank[left[i]];
            const QString &haystack = m_docs[number].haystack;
            int score = 0;
            switch (step) {
            case Step::Whole:
                score = ranker.wholeRung(haystack);
                break;
            case Step::Beginning:
                score = ranker.beginningRung(haystack);
                break;
            case Step::Middle:
                score = oneWord && !m_wholeTextToken[number] ? 300 : ranker.middleRung(haystack);
                break;
            case Step::Last:
                score = ranker.lastRung(haystack);
                break;
            }
            if (score == 0) {
                leftOver.push_back(left[i]);
                continue;
            }
            found.push_back({number, score});
            higher += score == higherRung ? 1 : 0;
        }
        std::stable_sort(found.begin(), found.end(), [](const Hit &a, const Hit &b) { return a.score > b.score; });
        found.resize(std::min(found.size(), wantedCount));
        best.insert(best.end(), found.begin(), found.end());
        if (best.size() == std::size_t(limit))
            break;
        left = std::move(leftOver);
    }

    QList<ScoredDoc> result;
    result.reserve(qsizetype(best.size()));
    for (const Hit &hit : best) {
        const SearchDoc &doc = m_docs[hit.number];
        result.append({doc, hit.score, matchRangeOf(doc.title, text)});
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
