/*
 * Checks that CollapsedAgentModel turns the state of an AgentInbox into the texts, waiting count
 * and mascot state that a view shows. Tests change the inbox through accept, loadPreview or
 * dismissCurrent and then read the model straight away; no event loop runs in between, so the
 * model has to follow the inbox synchronously. The inbox is not started, so no socket is involved.
 * The static wholeLinesHeight is tested apart from all this, with a table of line positions.
 */
#include "agent/AgentInbox.h"
#include "agent/CollapsedAgentModel.h"
#include "infra/UserDefaults.h"
#include "notch/InLanguage.h"
#include "platform/SiblingAppWatch.h"
#include "platform/SleepWatch.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// Body and action stay absent unless given, which is how tests get a notice with a title alone.
// The fresh id makes each notice count as a new one.
PeldaJexAnnouncement notice(const QString &title, std::optional<QString> body = std::nullopt,
                            std::optional<PeldaJexAnnouncement::Action> action = std::nullopt)
{
    PeldaJexAnnouncement n;
    n.id = QUuid::createUuid();
    n.title = title;
    n.body = std::move(body);
    n.action = std::move(action);
    n.sentAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    return n;
}

class CollapsedAgent : public ::testing::Test
{
protected:
    // Runs after all members are built, so the inbox is complete when the model receives its
    // address.
    CollapsedAgent() { model.setInbox(&inbox); }

    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    QDBusConnection offline{QStringLiteral("rv-offline")};
    platform::SiblingAppWatch jexWatch{QStringLiteral("app.tesmar.jex"), offline};
    platform::SleepWatch sleep{offline};
    QList<QUrl> opened;
    AgentInbox inbox{defaults, scheduler, jexWatch, sleep, folder.file(QStringLiteral("pelda-jex.sock")),
                     [this](const QUrl &url) { opened.append(url); }};
    // Declared after the inbox and so destroyed before it, which keeps the model's pointer valid
    // for as long as the model lives.
    CollapsedAgentModel model;
};

struct CountCase
{
    const char *language;
    qint64 waiting;
    const char *count;
    const char *accessibleName;
};

class CollapsedAgentCount : public CollapsedAgent, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(CollapsedAgentCount, ShowsTheWaitingNoticesOnlyWhenThereAreSome)
{
    const CountCase &c = GetParam();
    // A named local, so it lives until the end of the test body, past the point where the texts
    // are read.
    test::InLanguage language(c.language);
    // Loads one current notice plus the given number of waiting ones. The current one is not
    // counted: 3 gives "+3", and 0 gives no count at all.
    inbox.loadPreview(c.waiting);
    EXPECT_EQ(model.count(), QLatin1String(c.count));
    EXPECT_EQ(model.countAccessibleName(), QString::fromUtf8(c.accessibleName));
}

// One and three are tried in both languages because the accessible name has a singular and a
// plural form.
INSTANTIATE_TEST_SUITE_P(Cases, CollapsedAgentCount,
                         ::testing::Values(CountCase{"pt", 0, "", ""}, CountCase{"pt", 3, "+3", "3 avisos do Jex"},
                                           CountCase{"en", 3, "+3", "3 Jex notices"},
                                           CountCase{"pt", 1, "+1", "1 aviso do Jex"},
                                           CountCase{"en", 1, "+1", "1 Jex notice"}),
                         [](const ::testing::TestParamInfo<CountCase> &info) {
                             // Language and number together make the names unique, for example pt3
                             // and en3.
                             return std::string(info.param.language) + std::to_string(info.param.waiting);
                         });

TEST_F(CollapsedAgent, ShowsTheNoticesTextsAndOnlyThePartsItHas)
{
    inbox.accept(notice(QStringLiteral("Só o título")));
    EXPECT_EQ(model.form(), QStringLiteral("normal"));
    EXPECT_EQ(model.title(), QStringLiteral("Só o título"));
    EXPECT_FALSE(model.hasBody());
    EXPECT_FALSE(model.hasAction());

    // Displaces the first notice, so the model must now report the parts that were missing before.
    inbox.accept(notice(QStringLiteral("Contrato"), QStringLiteral("Ela aprovou."),
                        PeldaJexAnnouncement::Action{QStringLiteral("Ver"), QUrl(QStringLiteral("https://jex.app/c"))}));
    EXPECT_EQ(model.title(), QStringLiteral("Contrato"));
    EXPECT_TRUE(model.hasBody());
    EXPECT_EQ(model.body(), QStringLiteral("Ela aprovou."));
    EXPECT_TRUE(model.hasAction());
    EXPECT_EQ(model.actionLabel(), QStringLiteral("Ver"));
}

TEST_F(CollapsedAgent, PrivateModeTellsOnlyThatANoticeIsThereWhetherOrNotOneIs)
{
    // Set while the inbox is still empty: the form is already "discreet", although an empty inbox
    // otherwise gives an empty form.
    model.setDiscreet(true);
    EXPECT_EQ(model.form(), QStringLiteral("discreet"));
    inbox.loadPreview(3);
    EXPECT_EQ(model.form(), QStringLiteral("discreet"));
    // The normal form returns at once for the notice already on show; no new arrival is needed.
    model.setDiscreet(false);
    EXPECT_EQ(model.form(), QStringLiteral("normal"));
}

TEST_F(CollapsedAgent, TheCurrentNoticeGoingAwayLeavesNothing)
{
    inbox.loadPreview(0);
    ASSERT_EQ(model.form(), QStringLiteral("normal"));
    // Goes through the model, yet has to clear the inbox as well. With nothing waiting, no other
    // notice takes its place.
    model.dismiss();
    EXPECT_FALSE(inbox.current());
    EXPECT_EQ(model.form(), QString());
    EXPECT_EQ(model.title(), QString());
}

TEST_F(CollapsedAgent, TheFirstPetTurnsTheAnnouncementIntoAGiggleAndANewNoticeAnnouncesAgain)
{
    inbox.accept(notice(QStringLiteral("um")));
    // Created after "um" arrived, so the count covers later changes of notice alone.
    QSignalSpy replaced(&model, &CollapsedAgentModel::noticeReplaced);
    EXPECT_EQ(model.performance(), QStringLiteral("announce"));
    EXPECT_EQ(model.petToken(), 0);
    model.pet();
    EXPECT_EQ(model.performance(), QStringLiteral("giggle"));
    EXPECT_EQ(model.petToken(), 1);
    // Every later tap raises the trigger, so the giggle plays again.
    model.pet();
    EXPECT_EQ(model.performance(), QStringLiteral("giggle"));
    EXPECT_EQ(model.petToken(), 2);

    const QString firstId = model.noticeId();
    inbox.accept(notice(QStringLiteral("dois")));
    // The taps belong to the notice on show: the two given to "um" do not carry over to "dois".
    EXPECT_EQ(model.petToken(), 0);
    EXPECT_EQ(model.performance(), QStringLiteral("announce"));
    EXPECT_NE(model.noticeId(), firstId);
    EXPECT_EQ(replaced.count(), 1);

    // The displaced notice coming back is another notice on show: it announces again too.
    model.pet();
    // The tap just before has put the model into the giggle, so "announce" below proves that the
    // return of "um" resets it.
    inbox.dismissCurrent();
    EXPECT_EQ(model.title(), QStringLiteral("um"));
    EXPECT_EQ(model.performance(), QStringLiteral("announce"));
    EXPECT_EQ(replaced.count(), 2);
}

TEST_F(CollapsedAgent, TheMascotMovesOnlyWhileTheViewIsSeen)
{
    inbox.loadPreview(0);
    // A notice alone is not enough, since the model counts as unseen until setSeen(true).
    EXPECT_FALSE(model.mascotActive());
    model.setSeen(true);
    EXPECT_TRUE(model.mascotActive());
    model.setSeen(false);
    EXPECT_FALSE(model.mascotActive());
}

TEST_F(CollapsedAgent, TheActionOpensTheLinkOnceAndDismisses)
{
    const QUrl link(QStringLiteral("https://jex.app/c"));
    // Waits beneath the notice with the link, so that its title afterwards shows that exactly one
    // notice was dismissed.
    inbox.accept(notice(QStringLiteral("antes")));
    inbox.accept(notice(QStringLiteral("Contrato"), std::nullopt, PeldaJexAnnouncement::Action{QStringLiteral("Ver"), link}));
    model.act();
    EXPECT_EQ(opened, QList<QUrl>{link});
    EXPECT_EQ(model.title(), QStringLiteral("antes"));
}

// The room is the height available and lineEnds holds the bottom edge of each line, from top to
// bottom, in the same unit.
struct WholeLinesCase
{
    const char *name;
    double room;
    QList<double> lineEnds;
    double height;
};

class WholeLines : public ::testing::TestWithParam<WholeLinesCase>
{
};

// With 66 of room and lines ending at 20, 40, 62.5 and 79.5, the last line would be cut, so the
// height is 62.5. When all lines fit, the room itself comes back: ends up to 57 still give 66.
TEST_P(WholeLines, TheTextsWindowEndsWhereTheLastWholeLineEnds)
{
    EXPECT_DOUBLE_EQ(CollapsedAgentModel::wholeLinesHeight(GetParam().room, GetParam().lineEnds), GetParam().height);
}

// A line ending exactly at the room counts as fitting. If even the first line is too tall, as with
// 20 in a room of 16, the result is the room and not zero, so part of the text stays visible.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeLines,
    ::testing::Values(WholeLinesCase{"CutsBeforeTheLineThatDoesNotFit", 66, {20, 40, 62.5, 79.5}, 62.5},
                      WholeLinesCase{"AnEndOnTheEdgeFits", 62.5, {20, 40, 62.5, 79.5}, 62.5},
                      WholeLinesCase{"TextsThatFitKeepTheRoom", 66, {20, 40, 57}, 66},
                      WholeLinesCase{"NoTextsKeepTheRoom", 66, {}, 66},
                      WholeLinesCase{"AFirstLineTallerThanTheRoomIsCut", 16, {20, 40}, 16}),
    [](const ::testing::TestParamInfo<WholeLinesCase> &info) { return std::string(info.param.name); });

} // namespace
