/*
 * Checks the text and colours NotesStyle gives to note cards, using tables of inputs and expected
 * results. Dates are set a number of seconds before a fixed moment that is passed in too, so no
 * result hangs on the machine's clock. The age text is checked in two languages, then the wait
 * until that text turns, and last the tint picked from a folder's name.
 */
#include "notch/InLanguage.h"
#include "notes/NotesStyle.h"
#include "ui/OnboardingStyle.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

struct AgeCase
{
    qint64 secondsAgo;
    const char *portuguese;
    const char *english;
};

class NoteCardTime : public ::testing::TestWithParam<AgeCase>
{
protected:
    const QDateTime now{QDate(2026, 3, 2), QTime(9, 0), Qt::UTC};
};

TEST_P(NoteCardTime, ReadsInWholeUnitsCutDown)
{
    const AgeCase age = GetParam();
    const QDateTime date = now.addSecs(-age.secondsAgo);
    {
        // The inner block ends this object's life before the English one is made, so the two
        // languages don't overlap.
        const test::InLanguage portuguese("pt");
        EXPECT_EQ(NotesStyle::relativeTime(date, now), QString::fromUtf8(age.portuguese));
    }
    const test::InLanguage english("en");
    EXPECT_EQ(NotesStyle::relativeTime(date, now), QString::fromUtf8(age.english));
}

// The ages sit on both sides of each unit's edge: 3599 s is 59 whole minutes and 59 s over, so it
// reads 59 min, while 3600 s reads 1 h. A negative age is a date still to come.
INSTANTIATE_TEST_SUITE_P(Ages, NoteCardTime,
                         ::testing::Values(AgeCase{0, "agora", "now"}, AgeCase{59, "agora", "now"},
                                           AgeCase{60, "há 1 min", "1 min ago"}, AgeCase{3599, "há 59 min", "59 min ago"},
                                           AgeCase{3600, "há 1 h", "1 hr ago"}, AgeCase{86399, "há 23 h", "23 hr ago"},
                                           AgeCase{86400, "há 1 d", "1 days ago"},
                                           AgeCase{10 * 86400, "há 10 d", "10 days ago"},
                                           AgeCase{-5 * 60, "agora", "now"}));

TEST(NotesStyle, ADateThatCannotBeCountedReadsNow)
{
    const test::InLanguage portuguese("pt");
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    EXPECT_EQ(NotesStyle::relativeTime(QDateTime(), now), QStringLiteral("agora"));
}

struct ChangeCase
{
    qint64 secondsAgo;
    double secondsUntilChange;
};

class NoteCardTimeChange : public ::testing::TestWithParam<ChangeCase>
{
};

// The tab's clock wakes exactly when a card's text turns, and never waits more than a day.
TEST_P(NoteCardTimeChange, WakesWhenTheTextTurns)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    const ChangeCase change = GetParam();
    const QDateTime date = now.addSecs(-change.secondsAgo);
    const double wait = NotesStyle::secondsUntilChange(date, now);
    EXPECT_DOUBLE_EQ(wait, change.secondsUntilChange);
    EXPECT_EQ(NotesStyle::relativeTime(date, now.addMSecs(qint64(wait * 1000) - 1)), NotesStyle::relativeTime(date, now));
    // A wait of a full day can be the cap and not a turn: a date 400 days ahead reads the same
    // tomorrow, so only shorter waits must change the text.
    if (change.secondsUntilChange < 86400) {
        EXPECT_NE(NotesStyle::relativeTime(date, now.addMSecs(qint64(wait * 1000))), NotesStyle::relativeTime(date, now));
    }
}

// At 61 s the text next turns at 120 s, hence 59. At -300 the date is 300 s ahead and its text
// turns 60 s after it, hence 360.
INSTANTIATE_TEST_SUITE_P(Waits, NoteCardTimeChange,
                         ::testing::Values(ChangeCase{0, 60}, ChangeCase{59, 1}, ChangeCase{61, 59}, ChangeCase{3599, 1},
                                           ChangeCase{3600, 3600}, ChangeCase{86399, 1}, ChangeCase{86400, 86400},
                                           ChangeCase{-300, 360}, ChangeCase{-400 * 86400, 86400}));

struct TintCase
{
    const char *folder;
    QColor (*expected)();
};

class FolderTint : public ::testing::TestWithParam<TintCase>
{
};

TEST_P(FolderTint, IsTheCodePointSumModuloFive)
{
    EXPECT_EQ(NotesStyle::tint(QString::fromUtf8(GetParam().folder)), GetParam().expected());
}

// Geral sums to 71 + 101 + 114 + 97 + 108 = 491, which leaves 1 and gives mint; General sums to
// 702, which leaves 2 and gives cyan.
INSTANTIATE_TEST_SUITE_P(Folders, FolderTint,
                         ::testing::Values(TintCase{"Geral", &OnboardingStyle::mint}, TintCase{"General", &Theme::cyan},
                                           TintCase{"", &OnboardingStyle::lilac},
                                           TintCase{"Work", [] { return QColor::fromRgbF(1.0f, 0.58f, 0.72f); }},
                                           TintCase{"b", [] { return QColor::fromRgbF(1.0f, 0.67f, 0.48f); }}));

} // namespace
