/*
 * Runs the search engine over clips, notes, pelda items and screenshots held in memory. A test
 * rebuilds the engine from the four lists and then asks for ranked hits, recent documents or the
 * documents themselves. Small cases fix the scores, the order of ties and the ids; a random test
 * then compares the engine with a plain scorer that looks at every document. The last group feeds
 * in records longer than the caps and checks where searching stops.
 */
#include "clipboard/ClipItem.h"
#include "infra/ShownText.h"
#include "notes/NoteItem.h"
#include "pelda/PeldaItem.h"
#include "screenshots/ScreenshotText.h"
#include "search/SearchEngine.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include "search/Ranking.h"

#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

using namespace rv;

namespace {

const QDateTime day0(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

// A clip without text becomes an image. The day is an offset from day0 and may be negative.
ClipItem clip(const std::optional<QString> &text, int day = 0)
{
    ClipItem item;
    item.id = QUuid::createUuid();
    item.kind = text ? ClipKind::Text : ClipKind::Image;
    item.text = text;
    item.createdAt = day0.addDays(day);
    return item;
}

// Leaving locked unset is a third state beside true and false, and such a note is searchable.
NoteItem note(const QString &text, std::optional<bool> locked = std::nullopt, int day = 0)
{
    NoteItem item;
    item.id = QUuid::createUuid();
    item.text = text;
    item.locked = locked;
    item.createdAt = day0;
    item.updatedAt = day0.addDays(day);
    return item;
}

PeldaItem pelda(const QString &fileName, int day = 0)
{
    return {QUuid::createUuid(), fileName, day0.addDays(day), std::nullopt, 0};
}

class SearchEngineTest : public ::testing::Test
{
protected:

    QStringList titles(const QList<ScoredDoc> &hits) const
    {
        QStringList result;
        for (const ScoredDoc &hit : hits)
            result << hit.doc.title;
        return result;
    }

    QStringList titles(const QList<SearchDoc> &docs) const
    {
        QStringList result;
        for (const SearchDoc &doc : docs)
            result << doc.title;
        return result;
    }

    test::TempFolder folder;
    // Thirty days after day0, so items dated by small offsets lie in the past and uses can be
    // recorded at ages counted back from now.
    test::ManualScheduler scheduler{day0.addDays(30)};
    // Declared last because it is built from the folder and the scheduler, and so is destroyed
    // before them. The writer drops its bytes: recorded uses live in memory for one test.
    SearchEngine engine{scheduler, {folder.file(QStringLiteral("Search")), [](const QString &, const QByteArray &) {}}};
};

// One text and one query, with the score the engine should give the single document.
struct LadderCase
{
    const char *name;
    const char16_t *text;
    const char16_t *query;
    int score; // 0: not found
};

// Takes the parameter through WithParamInterface because SearchEngineTest already derives from
// Test; TestWithParam would bring in a second Test base.
class SearchLadderTest : public SearchEngineTest, public ::testing::WithParamInterface<LadderCase>
{
};

TEST_P(SearchLadderTest, ScoresOnTheFixedLadder)
{
    engine.rebuild({clip(QString::fromUtf16(GetParam().text))}, {}, {}, {});
    const QList<ScoredDoc> hits = engine.search(QString::fromUtf16(GetParam().query), 8);
    // A document that fails the word lookup is left out of the list rather than returned with a
    // score of zero.
    if (GetParam().score == 0) {
        EXPECT_TRUE(hits.isEmpty());
        return;
    }
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].score, GetParam().score);
}

// Each word of the query must begin a word of the text before the ladder is asked, so "oba" finds
// nothing in "foo bar" although the letters are there. Trimming the query takes spaces and tabs
// but not a line feed: "foo\n" still finds "foo" by its word, yet it is neither equal, contained
// nor in order, and gets 80. Accents match whether composed or not, but a bare "e" does not match
// half of an accented one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchLadderTest,
    ::testing::Values(
        LadderCase{"Prefix", u"foo", u"fo", 500}, LadderCase{"Whole", u"foo", u"foo", 1000},
        LadderCase{"TrimmedAndLowerCased", u"foo", u"  Foo\t", 1000},
        LadderCase{"TrailingLineFeedKept", u"foo", u"foo\n", 80},
        LadderCase{"WordStart", u"foo bar", u"bar", 300}, LadderCase{"WordMiddle", u"foo bar", u"oba", 0},
        LadderCase{"PhraseInside", u"x foo bar", u"foo bar", 100},
        LadderCase{"WordsApartInOrder", u"foo baz bar", u"foo bar", 40},
        LadderCase{"WordsInOtherOrder", u"bar foo", u"foo bar", 80},
        LadderCase{"NoWordStartsWithTheSecond", u"foobar", u"foo bar", 0},
        LadderCase{"CaseOfTheText", u"Relatório Final", u"relatório", 500},
        LadderCase{"ComposedQueryDecomposedText", u"cafe\u0301 novo", u"caf\u00e9", 500},
        LadderCase{"DecomposedQueryComposedText", u"caf\u00e9", u"CAFE\u0301", 1000},
        LadderCase{"NoHalfCharacters", u"e\u0301tude", u"e", 0},
        LadderCase{"OneLetterText", u"a", u"a", 1000}, LadderCase{"OneLetterWords", u"a b", u"a", 500},
        LadderCase{"OnlySpaces", u"   ", u" ", 0}, LadderCase{"OnlySeparators", u"foo", u"-.", 0},
        LadderCase{"LineEndPairJoins", u"foo\r\nbar", u"foo", 500},
        LadderCase{"LineEndPairHidesTheSecondLine", u"foo\r\nbar", u"bar", 0},
        LadderCase{"WordAfterALineFeed", u"foo\nbar", u"bar", 300}),
    [](const auto &info) { return std::string(info.param.name); });

// The expected titles "Imagem" and "Nota vazia" hold while the interface language is Portuguese.
TEST_F(SearchEngineTest, BuildsOneDocumentPerItemInSourceOrder)
{
    const ClipItem text = clip(QStringLiteral("Texto copiado"));
    const ClipItem image = clip(std::nullopt);
    const NoteItem open = note(QStringLiteral("\n\n  Hello\nsecond line"));
    const NoteItem empty = note(QString());
    const NoteItem lineEnds = note(QStringLiteral("one\r\ntwo\nthree"));
    const PeldaItem file = pelda(QStringLiteral("Contrato.pdf"));
    const QString shotPath = folder.file(QStringLiteral("Screenshot from 2026.png"));
    // Written before the rebuild, so that the screenshot has a modification time to be dated by.
    folder.write(QStringLiteral("Screenshot from 2026.png"), "png");
    // The locked note yields no document, which is why the file sits at index 5 and the screenshot
    // at 6.
    engine.rebuild({text, image}, {open, note(QStringLiteral("secret"), true), empty, lineEnds}, {file},
                   {{shotPath, QStringLiteral("Fatura Paga")}});

    const QList<SearchDoc> &docs = engine.docs();
    EXPECT_EQ(titles(docs), (QStringList{QStringLiteral("Texto copiado"), QStringLiteral("Imagem"),
                                         QStringLiteral("  Hello"), QStringLiteral("Nota vazia"),
                                         QStringLiteral("one"), QStringLiteral("Contrato.pdf"),
                                         QStringLiteral("Screenshot from 2026.png")}));
    // Ids are a prefix for the kind and the UUID in upper case without braces; a screenshot has
    // its path instead. Uses are recorded under these ids, so a changed format would lose them.
    EXPECT_EQ(docs[0].id, QStringLiteral("clip-") + text.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(docs[0].ref, SearchRef::clip(text.id));
    EXPECT_EQ(docs[1].haystack, QStringLiteral("imagem"));
    EXPECT_EQ(docs[2].id, QStringLiteral("note-") + open.id.toString(QUuid::WithoutBraces).toUpper());
    // The haystack keeps the blank lines and the indent; the title skips the blank lines and keeps
    // the indent.
    EXPECT_EQ(docs[2].haystack, QStringLiteral("\n\n  hello\nsecond line"));
    EXPECT_EQ(docs[2].kind, SearchKind::Notes);
    EXPECT_EQ(docs[5].id, QStringLiteral("pelda-") + file.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(docs[5].date, file.addedAt);
    EXPECT_EQ(docs[6].id, QStringLiteral("shot-") + shotPath);
    EXPECT_EQ(docs[6].ref, SearchRef::shot(shotPath));
    // File name and recognised text are joined by a space, so the first word of the text can still
    // begin a word.
    EXPECT_EQ(docs[6].haystack, QStringLiteral("screenshot from 2026.png fatura paga"));
    EXPECT_EQ(docs[6].date, QFileInfo(shotPath).lastModified());
}

TEST_F(SearchEngineTest, FindsEachKindButNeverALockedNote)
{
    // The locked note holds the searched word too, so it would show up if it had a document.
    // gone.png is named but never written, which leaves its date unreadable.
    engine.rebuild({clip(std::nullopt)}, {note(QStringLiteral("reunião amanhã"), true), note(QStringLiteral("reunião hoje"))},
                   {pelda(QStringLiteral("reunião.pdf"))},
                   {{folder.file(QStringLiteral("gone.png")), QStringLiteral("pauta da reunião")}});
    EXPECT_EQ(titles(engine.search(QStringLiteral("imagem"), 8)), QStringList{QStringLiteral("Imagem")});
    const QList<ScoredDoc> hits = engine.search(QStringLiteral("reuni"), 8);
    // The note and the file both score 500 with the same date, so the order of the sources puts
    // the note first.
    EXPECT_EQ(titles(hits), (QStringList{QStringLiteral("reunião hoje"), QStringLiteral("reunião.pdf"),
                                         QStringLiteral("gone.png")}));
    EXPECT_EQ(hits[2].score, 300);
    // The match lies in the recognised text, not in the title, so there is nothing to mark.
    EXPECT_EQ(hits[2].matchRange, std::nullopt);
    // A screenshot without a readable date goes after everything dated.
    EXPECT_TRUE(hits[2].doc.date.isValid());
    // The date is valid but lies before the year 1, so it sorts like others and still comes last.
    EXPECT_LT(hits[2].doc.date, QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(hits[0].matchRange, (TitleRange{0, 5}));
    EXPECT_TRUE(engine.search(QStringLiteral("amanhã"), 8).isEmpty());
}

TEST_F(SearchEngineTest, EqualScoresGoNewestFirstUpToTheLimit)
{
    QList<ClipItem> clips;
    for (int day = 0; day < 12; ++day)
        clips << clip(QStringLiteral("pix %1").arg(day), day % 2 ? day : -day);
    clips << clip(QStringLiteral("pix"), -40);
    engine.rebuild(clips, {}, {}, {});
    const QList<ScoredDoc> hits = engine.search(QStringLiteral("pix"), 8);
    ASSERT_EQ(hits.size(), 8);
    EXPECT_EQ(hits[0].doc.title, QStringLiteral("pix"));
    // Starts at 2 because hits[0] is the oldest clip and leads by its score of 1000 alone. After
    // it come 11, 9, 7, 5, 3, 1 and 0, which fill the limit of 8 out of 13 matches.
    for (int i = 2; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].score, 500);
        EXPECT_GE(hits[i - 1].doc.date, hits[i].doc.date);
    }
    EXPECT_EQ(hits[1].doc.title, QStringLiteral("pix 11"));
    EXPECT_TRUE(engine.search(QStringLiteral("pix"), 0).isEmpty());
}

TEST_F(SearchEngineTest, RecentsPutUsedDocumentsFirst)
{
    QList<PeldaItem> items;
    for (int i = 0; i < 13; ++i)
        items << pelda(QStringLiteral("file %1").arg(i), i);
    engine.rebuild({}, {}, items, {});
    // The store counts in seconds, and this must be the engine's own clock for the ages below to
    // come out right.
    const double now = double(scheduler.wallNow().toMSecsSinceEpoch()) / 1000.0;
    const QList<SearchDoc> &docs = engine.docs();
    engine.frecency().record(docs[2].id, now - 86400);
    engine.frecency().record(docs[5].id, now);
    engine.frecency().record(docs[5].id, now);
    engine.frecency().record(docs[9].id, now);
    // At this moment file 5 scores 2, file 9 scores 1 and file 2, used a day ago, e^(-1/14) =
    // 0.93. The three places left go to unused files, newest first.
    EXPECT_EQ(titles(engine.recents(6)), (QStringList{QStringLiteral("file 5"), QStringLiteral("file 9"),
                                                      QStringLiteral("file 2"), QStringLiteral("file 12"),
                                                      QStringLiteral("file 11"), QStringLiteral("file 10")}));
    // Seven used: the six best by score, equal scores in document order.
    for (int i : {0, 1, 3, 4})
        engine.frecency().record(docs[i].id, now - 3 * 86400);
    // The four new uses are three days old and score e^(-3/14) = 0.81 each, below file 2. Files 0,
    // 1 and 3 take the remaining places and file 4 falls off; unused files no longer appear,
    // however new.
    EXPECT_EQ(titles(engine.recents(6)), (QStringList{QStringLiteral("file 5"), QStringLiteral("file 9"),
                                                      QStringLiteral("file 2"), QStringLiteral("file 0"),
                                                      QStringLiteral("file 1"), QStringLiteral("file 3")}));
    EXPECT_TRUE(engine.recents(0).isEmpty());
}

TEST_F(SearchEngineTest, RemovingADocumentKeepsTheOthersFindable)
{
    const PeldaItem first = pelda(QStringLiteral("alpha report.pdf"));
    const PeldaItem second = pelda(QStringLiteral("beta report.pdf"), 1);
    const PeldaItem third = pelda(QStringLiteral("gamma report.pdf"), 2);
    engine.rebuild({}, {}, {first, second, third}, {});
    // An unknown id changes nothing.
    engine.remove(QStringLiteral("pelda-unknown"));
    EXPECT_EQ(engine.docs().size(), 3);
    engine.remove(engine.docs()[0].id);
    EXPECT_TRUE(engine.search(QStringLiteral("alpha"), 8).isEmpty());
    // The documents behind the removed one move up a place. An index that still held their old
    // positions would return the wrong document here or miss it.
    EXPECT_EQ(titles(engine.search(QStringLiteral("gamma"), 8)), QStringList{QStringLiteral("gamma report.pdf")});
    EXPECT_EQ(titles(engine.search(QStringLiteral("report"), 8)),
              (QStringList{QStringLiteral("gamma report.pdf"), QStringLiteral("beta report.pdf")}));
}

TEST(SearchKindTest, KindsAreKnownByTheirRawValues)
{
    for (SearchKind kind : {SearchKind::Clipboard, SearchKind::Notes, SearchKind::Pelda, SearchKind::Screenshots})
        EXPECT_EQ(searchKind::fromRawValue(searchKind::rawValue(kind)), kind);
    EXPECT_EQ(searchKind::rawValue(SearchKind::Screenshots), QStringLiteral("screenshots"));
    // Capitals matter, and a value that is not known gives no kind rather than a default one.
    EXPECT_EQ(searchKind::fromRawValue(QStringLiteral("Notes")), std::nullopt);
}

TEST_F(SearchEngineTest, AnEmptyEngineFindsNothing)
{
    // Asked before a first rebuild, which must be allowed.
    EXPECT_TRUE(engine.search(QStringLiteral("foo"), 8).isEmpty());
    EXPECT_TRUE(engine.recents(6).isEmpty());
    engine.rebuild({clip(QStringLiteral("foo"))}, {}, {}, {});
    // A blank query has no words to look for and finds nothing, rather than everything.
    EXPECT_TRUE(engine.search(QStringLiteral("   "), 8).isEmpty());
    EXPECT_TRUE(engine.search(QString(), 8).isEmpty());
}

TEST_F(SearchEngineTest, FullTiesGoInDocumentOrder)
{
    engine.rebuild({clip(QStringLiteral("pix b"), 1), clip(QStringLiteral("pix a"), 1), clip(QStringLiteral("pix c"), 2)},
                   {}, {}, {});
    // "pix b" stays ahead of "pix a": their dates are equal, and the place in the list decides,
    // not the title.
    EXPECT_EQ(titles(engine.search(QStringLiteral("pix"), 8)),
              (QStringList{QStringLiteral("pix c"), QStringLiteral("pix b"), QStringLiteral("pix a")}));
}

// The ranked list as the ladder defines it, every document scored: those that hold a word
// beginning with each word of the query, by score, then newest, then in document order.
QList<ScoredDoc> everyDocumentScored(const QList<SearchDoc> &docs, const QString &query, int limit)
{
    const QString text = Ranking::normalizedQuery(query);
    // The pieces are views into text, which therefore has to stay alive and unchanged until the
    // matching is done.
    const QList<QStringView> wanted = Ranking::pieces(text);
    struct Scored
    {
        int number;
        int score;
    };
    std::vector<Scored> scored;
    for (int number = 0; number < docs.size(); ++number) {
        QList<QStringView> words;
        Ranking::forEachToken(docs[number].haystack, [&words](QStringView word) { words.append(word); });
        // A text that yields no word but is not blank counts as one word from end to end. This is
        // how "a b" can be found by "a" although one-character pieces make no tokens.
        if (words.isEmpty() && !Ranking::trimmedOfSpaceAndLineBreaks(docs[number].haystack).isEmpty())
            words.append(Ranking::trimmedOfSpaceAndLineBreaks(docs[number].haystack));
        // all_of is true for an empty range, so without the first test a query of separators such
        // as "-." would match every document.
        const bool holdsAll = !wanted.isEmpty() && std::all_of(wanted.begin(), wanted.end(), [&words](QStringView piece) {
            return std::any_of(words.begin(), words.end(), [piece](QStringView word) {
                // startsWith compares code units. A piece "ra\r" begins the word "ra\r\nlo" that
                // way but ends inside the line end pair, so the boundary test refuses it.
                return word.startsWith(piece) && Ranking::isCharacterBoundary(word, piece.size());
            });
        });
        if (holdsAll)
            scored.push_back({number, Ranking::score(docs[number].haystack, text)});
    }
    // The sort must be stable: documents with equal score and date keep their document order
    // because they were added in that order.
    std::stable_sort(scored.begin(), scored.end(), [&docs](const Scored &a, const Scored &b) {
        if (a.score != b.score)
            return a.score > b.score;
        return docs[a.number].date > docs[b.number].date;
    });
    QList<ScoredDoc> result;
    // The cast makes the limit unsigned, so it must not be negative.
    for (std::size_t i = 0; i < std::min(scored.size(), std::size_t(limit)); ++i) {
        const SearchDoc &doc = docs[scored[i].number];
        // Marks the whole query where it first stands in the title. Words that match apart or in
        // another order leave no range.
        const qsizetype at = doc.title.indexOf(text, 0, Qt::CaseInsensitive);
        result.append({doc, scored[i].score, at < 0 ? std::nullopt : std::optional<TitleRange>(TitleRange{at, text.size()})});
    }
    return result;
}

// Many texts of a few short words (accents, combining marks, line end pairs and separators
// among them, many dates alike), and every keystroke of queries typed into them: the engine
// lists exactly what scoring every document lists.
TEST_F(SearchEngineTest, ListsWhatScoringEveryDocumentLists)
{
    // A fixed seed repeats the same texts on each run with the same library, so a failure can be
    // reproduced.
    std::mt19937 random(20260417);
    const QStringList syllables{QStringLiteral("ra"), QStringLiteral("pé"), QStringLiteral("lo"), QStringLiteral("ção"),
                                QStringLiteral("e\u0301"), QStringLiteral("ma"), QStringLiteral("ni"), QStringLiteral("r")};
    // The space is listed twice to make it twice as likely as the others.
    const QStringList separators{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("\r\n"),
                                 QStringLiteral("\n"), QStringLiteral(". ")};
    const auto pick = [&random](const QStringList &list) {
        return list[std::uniform_int_distribution<int>(0, int(list.size()) - 1)(random)];
    };
    const auto word = [&] {
        QString made;
        for (int n = std::uniform_int_distribution<int>(1, 3)(random); n > 0; --n)
            made += pick(syllables);
        return made;
    };
    QList<ClipItem> clips;
    QStringList typed;
    for (int i = 0; i < 600; ++i) {
        QString text = word();
        for (int n = std::uniform_int_distribution<int>(0, 12)(random); n > 0; --n)
            text += pick(separators) + word();
        // Only 31 dates for 600 clips, so many hits tie on score and date and the order of
        // documents gets tested.
        clips << clip(text, std::uniform_int_distribution<int>(0, 30)(random));
        // Every fortieth text, 15 in all, gives the beginning of a query. Cutting at a code unit
        // may split a line end pair or a combining mark, which is wanted here.
        if (i % 40 == 0)
            typed << text.left(std::uniform_int_distribution<int>(3, 24)(random));
    }
    engine.rebuild(clips, {}, {}, {});
    for (const QString &query : std::as_const(typed)) {
        for (qsizetype length = 1; length <= query.size(); ++length) {
            const QString keystroke = query.left(length);
            // 1000 is more than the 600 clips and compares the whole list; 1 and 8 check that
            // stopping early keeps the right ones.
            for (int limit : {1, 8, 1000}) {
                SCOPED_TRACE(keystroke.toStdString() + " limit " + std::to_string(limit));
                // Compares documents, scores and title ranges together, not just the order.
                EXPECT_EQ(engine.search(keystroke, limit), everyDocumentScored(engine.docs(), keystroke, limit));
            }
        }
    }
}

// A record read from a file may be far over the caps that new records keep to: its document is
// titled by one line of a title's length and searched as far as a new record of its kind goes.
struct OverCapCase
{
    const char *name;
    SearchKind kind;
    qsizetype cap;
    // Blank lines and a short line before the long one.
    bool shortFirstLine;
};

void PrintTo(const OverCapCase &c, std::ostream *out)
{
    *out << c.name;
}

class OverCapRecordTest : public SearchEngineTest, public ::testing::WithParamInterface<OverCapCase>
{
protected:
    // "dentro" ends right before the cap and "fora" starts at it.
    static QString overCap(const OverCapCase &c)
    {
        QString text = c.shortFirstLine ? QStringLiteral("\n\nlinha curta\n") : QString();
        // The last 8 places before the cap hold " dentro " with its two spaces. The short first
        // line takes 14 characters with its line feeds, so the filling is then cap - 22 long and
        // the total stays the same.
        text += QString(c.cap - text.size() - 8, u'x') + QStringLiteral(" dentro ");
        // The tail makes the record run well past the cap instead of ending near it.
        return text + QStringLiteral("fora\n") + QString(1000, u'y');
    }

    void rebuildWith(const QString &text)
    {
        switch (GetParam().kind) {
        case SearchKind::Clipboard:
            engine.rebuild({clip(text)}, {}, {}, {});
            break;
        case SearchKind::Notes:
            engine.rebuild({}, {note(text)}, {}, {});
            break;
        // Stands for the pelda case, where the long text serves as a file name.
        default:
            engine.rebuild({}, {}, {pelda(text)}, {});
            break;
        }
    }
};

TEST_P(OverCapRecordTest, IsTitledByOneBoundedLineAndSearchedUpToTheCap)
{
    const QString text = overCap(GetParam());
    // Guards the helper: if "fora" were not exactly at the cap, the two searches at the end would
    // prove nothing.
    ASSERT_EQ(text.indexOf(QStringLiteral("fora")), GetParam().cap);
    rebuildWith(text);
    ASSERT_EQ(engine.docs().size(), 1);
    const SearchDoc &doc = engine.docs().constFirst();
    // Without a short first line the title is cut from the long line itself. For the pelda case
    // the cap and the title length are the same number, so the title there reaches through
    // "dentro".
    const QString title = GetParam().shortFirstLine ? QStringLiteral("linha curta") : text.left(shownText::longestTitle);
    // The title comes from the first line with text, while the haystack below still begins with
    // the blank lines.
    EXPECT_EQ(doc.title, title);
    // Compared whole, not printed: up to a million characters.
    EXPECT_EQ(doc.haystack.size(), GetParam().cap);
    EXPECT_TRUE(doc.haystack == Ranking::searchable(text.left(GetParam().cap)));
    // One word on either side of the cap: the last one inside is found, and the first one outside
    // is not.
    EXPECT_EQ(engine.search(QStringLiteral("dentro"), 8).size(), 1);
    EXPECT_TRUE(engine.search(QStringLiteral("fora"), 8).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverCapRecordTest,
    ::testing::Values(OverCapCase{"Clip", SearchKind::Clipboard, ClipItem::longestText, false},
                      OverCapCase{"ClipWithAShortFirstLine", SearchKind::Clipboard, ClipItem::longestText, true},
                      OverCapCase{"Note", SearchKind::Notes, NoteItem::longestText, false},
                      OverCapCase{"NoteWithAShortFirstLine", SearchKind::Notes, NoteItem::longestText, true},
                      OverCapCase{"PeldaFileName", SearchKind::Pelda, shownText::longestTitle, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
