#pragma once
#include "infra/Scheduler.h"
#include "search/FrecencyStore.h"
#include "search/SearchDoc.h"

#include <QList>
#include <QStringList>
#include <vector>

namespace rv {

struct ClipItem;
struct NoteItem;
struct PeldaItem;
struct ScreenshotText;

// The in-memory index behind the search tab: a snapshot of the clips, the unlocked notes, the
// Pelda files and the recognised screenshot texts, rebuilt whole each time the tab is shown.
// Hits are ranked on a fixed ladder: the whole text (1000), its beginning (500), the beginning of
// a word (300), anywhere (100), in order but apart (40), otherwise 80; ties go to the newest, then
// to the document that comes first. A search narrows from its rarest word and ranks only what can
// still make the list, so a keystroke costs about as much as the rarest word's documents.
// Main thread only.
class SearchEngine
{
public:
    explicit SearchEngine(Scheduler &scheduler = Scheduler::system(), FrecencyStore::Options frecency = {});

    // Every clip, every unlocked note, every Pelda item, then every screenshot, in that order.
    void rebuild(const QList<ClipItem> &clips, const QList<NoteItem> &notes, const QList<PeldaItem> &pelda,
                 const QList<ScreenshotText> &shots);
    QList<ScoredDoc> search(const QString &query, int limit) const;
    // For the empty query: the used documents by frecency, then the others newest first.
    QList<SearchDoc> recents(int limit);
    void remove(const QString &id);

    const QList<SearchDoc> &docs() const { return m_docs; }
    FrecencyStore &frecency() { return m_frecency; }

private:
    void reindex();

    Scheduler &m_scheduler;
    FrecencyStore m_frecency;
    QList<SearchDoc> m_docs;
    // Per document number: its date in milliseconds, the sort key among equal scores.
    std::vector<qint64> m_dates;
    // Per document number: whether its one token is its whole text (it has no word of two
    // characters).
    std::vector<bool> m_wholeTextToken;
    // Per document number: its place in the order of equal scores (newest first, then by
    // number), and per place the document.
    std::vector<int> m_rank;
    std::vector<int> m_byRank;
    // Every token in code-unit order, and beside it the ascending numbers of the documents that
    // hold it.
    QStringList m_tokenList;
    std::vector<std::vector<int>> m_postings;
    // Per token: how many postings the tokens before it have, so that a range of tokens tells its
    // count at once (one more entry for the end).
    std::vector<qsizetype> m_postingsBefore;
    // Per document number: its distinct tokens' numbers in ascending order, those of document d
    // from m_docTokens[m_docTokenStart[d]] up to m_docTokenStart[d + 1].
    std::vector<qsizetype> m_docTokenStart;
    std::vector<int> m_docTokens;
};

} // namespace rv
