#include "notch/IslandModel.h"

#include "QtPrinters.h"
#include "notch/InLanguage.h"
#include "notch/IslandRig.h"
#include "search/SearchEngine.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

IslandToast notice(const QString &text, std::optional<PeldaDropResult> drop = std::nullopt)
{
    IslandToast toast;
    toast.icon = QStringLiteral("doc.on.clipboard");
    toast.text = text;
    toast.tint = Qt::cyan;
    toast.peldaDrop = drop;
    return toast;
}

class IslandModelTest : public ::testing::Test, protected test::IslandRig
{
protected:
    void startCall(bool camera = false) { IslandRig::startCall(false, camera); }
};

TEST_F(IslandModelTest, StartsCollapsedOnHomeWithNothingActive)
{
    EXPECT_FALSE(model.expanded());
    EXPECT_EQ(model.section(), IslandSection::Home);
    EXPECT_EQ(model.peldaDragProgress(), QPointF(0.5, 0.5));
    EXPECT_TRUE(model.liveStates().isEmpty());
    EXPECT_EQ(model.expandedSize(), QSizeF(540, 240));
    EXPECT_EQ(model.islandSize(false), QSizeF(200, 32));
}

TEST_F(IslandModelTest, NothingActiveKeepsTheNotchSizeExactlyEvenBelowTheMinimumHeight)
{
    model.setCollapsedSize(QSizeF(220, 20));
    EXPECT_EQ(model.islandSize(false), QSizeF(220, 20));
}

TEST_F(IslandModelTest, AgentNoticeGetsRoomForItsCardAndThePickerAddsItsRow)
{
    showNotice();
    EXPECT_EQ(model.liveStates(), QList<LiveKind>{LiveKind::Agent});
    EXPECT_EQ(model.islandSize(false), QSizeF(540, 161));

    playMusic();
    EXPECT_TRUE(model.showsActivityPicker());
    EXPECT_EQ(model.islandSize(false), QSizeF(540, 195));

    model.setDiscreet(true);
    EXPECT_FALSE(model.showsActivityPicker());
    EXPECT_EQ(model.islandSize(false), QSizeF(380, 37));
}

TEST_F(IslandModelTest, CallPillFitsItsLabelOrTheCameraButton)
{
    startCall();
    // "Meet": 28 + 24 = 52 on each side of the notch.
    EXPECT_EQ(model.islandSize(false), QSizeF(304, 37));
    startCall(true);
    EXPECT_EQ(model.islandSize(false), QSizeF(336, 37));
    model.setDiscreet(true);
    // "Microfone" names no application: 63 + 24 = 87.
    EXPECT_EQ(model.islandSize(false), QSizeF(374, 37));
}

TEST_F(IslandModelTest, SingleActivitiesWidenTheNotchByTheirOwnAmount)
{
    focus.start();
    EXPECT_EQ(model.islandSize(false), QSizeF(320, 37));
    focus.halt();
    focus.reset();
    agenda.loadPreviewImminent();
    EXPECT_EQ(model.liveStates(), QList<LiveKind>{LiveKind::Agenda});
    EXPECT_EQ(model.islandSize(false), QSizeF(370, 37));
}

TEST_F(IslandModelTest, AgendaPillGrowsToHoldItsCountdown)
{
    test::InLanguage portuguese("pt");
    agenda.loadPreviewImminent(179 * 60);
    EXPECT_EQ(model.agendaCountdown(), QStringLiteral("em 2 h 59 min"));
    // 13 × 7 = 91, and 20 around it, on each side of the notch.
    EXPECT_EQ(model.islandSize(false), QSizeF(422, 37));
}

TEST_F(IslandModelTest, AgendaPillFollowsItsCountdownFromMinuteToMinute)
{
    test::InLanguage portuguese("pt");
    agenda.loadPreviewImminent(61 * 60);
    EXPECT_EQ(model.islandSize(false), QSizeF(408, 37));
    QSignalSpy sizes(&model, &IslandModel::islandSizeChanged);
    QSignalSpy countdowns(&model, &IslandModel::agendaCountdownChanged);
    scheduler.advance(60);
    EXPECT_EQ(model.agendaCountdown(), QStringLiteral("em 1 h"));
    EXPECT_EQ(countdowns.count(), 1);
    EXPECT_EQ(model.islandSize(false), QSizeF(370, 37));
    EXPECT_EQ(sizes.count(), 1);
}

TEST_F(IslandModelTest, MusicPillGrowsWhileHovered)
{
    playMusic();
    EXPECT_EQ(model.islandSize(false), QSizeF(320, 37));
    model.setHovering(true);
    EXPECT_EQ(model.islandSize(false), QSizeF(408, 37));
}

struct ExpandedCase
{
    const char *name;
    IslandSection section;
    QSizeF size;
};

class IslandExpandedSize : public IslandModelTest, public ::testing::WithParamInterface<ExpandedCase>
{
};

TEST_P(IslandExpandedSize, DependsOnlyOnTheSection)
{
    model.setSection(GetParam().section);
    playMusic();
    EXPECT_EQ(model.islandSize(true), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, IslandExpandedSize,
    ::testing::Values(ExpandedCase{"Home", IslandSection::Home, QSizeF(700, 305)},
                      ExpandedCase{"Pelda", IslandSection::Pelda, QSizeF(540, 335)},
                      ExpandedCase{"Notes", IslandSection::Notes, QSizeF(540, 305)},
                      ExpandedCase{"Screenshots", IslandSection::Screenshots, QSizeF(540, 305)},
                      ExpandedCase{"Clipboard", IslandSection::Clipboard, QSizeF(540, 397)},
                      ExpandedCase{"MusicWithoutTheTopBand", IslandSection::Music, QSizeF(540, 132)},
                      ExpandedCase{"Search", IslandSection::Search, QSizeF(540, 240)},
                      ExpandedCase{"Focus", IslandSection::Focus, QSizeF(540, 240)},
                      ExpandedCase{"Ports", IslandSection::Ports, QSizeF(540, 240)}),
    [](const ::testing::TestParamInfo<ExpandedCase> &info) { return std::string(info.param.name); });

struct NoticeWidthCase
{
    const char *name;
    const char *text;
    double width;
};

class NoticeWidth : public IslandModelTest, public ::testing::WithParamInterface<NoticeWidthCase>
{
};

// The text and 24 around it on each side of the notch, but never more than 150 on a side: a
// longer text elides inside the pill.
TEST_P(NoticeWidth, WidensSymmetricallyByAtMost150OnEachSide)
{
    startCall();
    model.flash(notice(QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(model.islandSize(false), QSizeF(GetParam().width, 37));
    EXPECT_FALSE(model.showsActivityPicker());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NoticeWidth,
    ::testing::Values(NoticeWidthCase{"Short", "Copiado", 346}, // 49 + 24 = 73
                      NoticeWidthCase{"JustUnderTheCap", "Sem controle de m", 486}, // 119 + 24 = 143
                      NoticeWidthCase{"AtTheCap", "Sem controle de mu", 500}, // 126 + 24 = 150
                      NoticeWidthCase{"FarWider", "wide notice", 500}), // 400 + 24 = 424
    [](const ::testing::TestParamInfo<NoticeWidthCase> &info) { return std::string(info.param.name); });

struct AgendaWidthCase
{
    const char *name;
    double countdownWidth;
    double width;
};

class AgendaPillWidth : public ::testing::TestWithParam<AgendaWidthCase>
{
};

// The pill is 85 on each side of the notch and draws its countdown 16 in from its outer edge:
// it widens only for a countdown that does not fit in the 69 left, to hold it with 20 around it.
TEST_P(AgendaPillWidth, KeepsItsOwnWidthUnlessTheCountdownDoesNotFit)
{
    const double countdown = GetParam().countdownWidth;
    test::IslandRig rig([countdown](const QString &) { return countdown; });
    rig.agenda.loadPreviewImminent();
    ASSERT_EQ(rig.model.liveStates(), QList<LiveKind>{LiveKind::Agenda});
    EXPECT_EQ(rig.model.islandSize(false), QSizeF(GetParam().width, 37));
}

INSTANTIATE_TEST_SUITE_P(
    Countdowns, AgendaPillWidth,
    ::testing::Values(AgendaWidthCase{"Narrow", 40, 370}, AgendaWidthCase{"FillingItsRoom", 69, 370},
                      AgendaWidthCase{"APointTooWide", 69.5, 380}, AgendaWidthCase{"Wide", 100, 440}),
    [](const ::testing::TestParamInfo<AgendaWidthCase> &info) { return std::string(info.param.name); });

TEST_F(IslandModelTest, DropNoticeKeepsRoomForTheMascot)
{
    model.flash(notice(QStringLiteral("Ok"), PeldaDropResult{}));
    EXPECT_EQ(model.islandSize(false), QSizeF(312, 37));
    model.flash(notice(QStringLiteral("Ok")));
    EXPECT_EQ(model.islandSize(false), QSizeF(276, 37));
}

TEST_F(IslandModelTest, NoticeClears2Point2SecondsAfterTheLastFlash)
{
    QSignalSpy toastChanges(&model, &IslandModel::toastChanged);
    model.flash(notice(QStringLiteral("Copiado")));
    scheduler.advance(1.0);
    model.flash(notice(QStringLiteral("Na prateleira")));
    ASSERT_TRUE(model.toast());
    EXPECT_EQ(model.toast()->text, QStringLiteral("Na prateleira"));
    scheduler.advance(1.2);
    EXPECT_TRUE(model.toast()) << "the first notice's clearing was replaced";
    scheduler.advance(1.0);
    EXPECT_FALSE(model.toast());
    EXPECT_EQ(toastChanges.count(), 3);
}

TEST_F(IslandModelTest, ANoticeSetOutrightStaysAlsoOverAFlashStillUp)
{
    model.flash(notice(QStringLiteral("Copiado")));
    model.setToast(notice(QStringLiteral("Captura")));
    scheduler.advance(60);
    ASSERT_TRUE(model.toast()) << "the flash's clearing went with it";
    EXPECT_EQ(model.toast()->text, QStringLiteral("Captura"));
    model.setToast(std::nullopt);
    EXPECT_FALSE(model.toast());
}

TEST_F(IslandModelTest, NoticesAreDroppedWhileFocusAsksForQuiet)
{
    focus.setQuietDuringFocus(true);
    focus.start();
    model.flash(notice(QStringLiteral("Copiado")));
    EXPECT_FALSE(model.toast());
    focus.halt();
    model.flash(notice(QStringLiteral("Copiado")));
    EXPECT_TRUE(model.toast());
}

TEST_F(IslandModelTest, CallComesBeforeMusicAndThePickerShowsForTwoActivities)
{
    playMusic();
    startCall();
    EXPECT_EQ(model.liveStates(), (QList<LiveKind>{LiveKind::Call, LiveKind::Music}));
    EXPECT_EQ(model.visibleLiveKind(), LiveKind::Call);
    EXPECT_TRUE(model.showsActivityPicker());
    EXPECT_EQ(model.islandSize(false), QSizeF(304, 71));

    model.setLiveFocusKind(LiveKind::Music);
    EXPECT_EQ(model.visibleLiveKind(), LiveKind::Music);
    EXPECT_EQ(model.islandSize(false), QSizeF(320, 71));

    model.setDiscreet(true);
    EXPECT_FALSE(model.showsActivityPicker());
    EXPECT_EQ(model.islandSize(false), QSizeF(320, 37));
}

TEST_F(IslandModelTest, PickThatIsNoLongerActiveGivesWayToTheFirstActive)
{
    startCall();
    model.setLiveFocusKind(LiveKind::Music);
    EXPECT_EQ(model.visibleLiveKind(), LiveKind::Call);
    EXPECT_EQ(IslandModel::resolveVisible(LiveKind::Agent, {}), std::nullopt);
}

TEST_F(IslandModelTest, ToggleSearchOpensThenCollapsesKeepingTheSection)
{
    model.toggleSearch();
    EXPECT_TRUE(model.expanded());
    EXPECT_EQ(model.section(), IslandSection::Search);
    EXPECT_EQ(model.searchFocusToken(), 1);
    model.toggleSearch();
    EXPECT_FALSE(model.expanded());
    EXPECT_EQ(model.section(), IslandSection::Search);
    EXPECT_EQ(model.searchFocusToken(), 1);
}

TEST_F(IslandModelTest, ToggleSearchFromAnotherOpenSectionSwitchesToSearch)
{
    model.setSection(IslandSection::Notes);
    model.setExpanded(true);
    model.toggleSearch();
    EXPECT_TRUE(model.expanded());
    EXPECT_EQ(model.section(), IslandSection::Search);
    EXPECT_EQ(model.searchFocusToken(), 1);
}

TEST_F(IslandModelTest, CollapsingAlwaysEndsMirrorAndPin)
{
    model.openMirror();
    model.setPinned(true);
    model.setExpanded(true);
    EXPECT_TRUE(model.mirrorOn());
    EXPECT_TRUE(model.pinned());
    model.setExpanded(false);
    EXPECT_FALSE(model.mirrorOn());
    EXPECT_FALSE(model.pinned());

    model.setMirrorOn(true);
    model.setPinned(true);
    model.setExpanded(false); // already collapsed: the rule still applies
    EXPECT_FALSE(model.mirrorOn());
    EXPECT_FALSE(model.pinned());
}

TEST_F(IslandModelTest, DerivedValuesAnnounceOnlyRealChanges)
{
    QSignalSpy states(&model, &IslandModel::liveStatesChanged);
    QSignalSpy picker(&model, &IslandModel::showsActivityPickerChanged);
    QSignalSpy size(&model, &IslandModel::islandSizeChanged);
    focus.start();
    scheduler.advance(3); // the timer ticks: nothing the island shows changes
    EXPECT_EQ(states.count(), 1);
    EXPECT_EQ(size.count(), 1);
    playMusic();
    EXPECT_EQ(states.count(), 2);
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(size.count(), 2);
    EXPECT_EQ(model.currentIslandSize(), QSizeF(320, 71));
    model.setExpanded(true);
    EXPECT_EQ(picker.count(), 2);
    EXPECT_EQ(model.currentIslandSize(), QSizeF(700, 305));
}

TEST_F(IslandModelTest, SearchIndexIsRebuiltFromClipsNotesAndPeldaFiles)
{
    clipboard.record(QStringLiteral("fatura de março"));
    const QUuid note = notes.create(QStringLiteral("Geral")).id;
    notes.update(note, QStringLiteral("Reunião de sexta"));
    folder.write(QStringLiteral("orcamento.pdf"), "%PDF");
    ASSERT_TRUE(pelda.add(folder.file(QStringLiteral("orcamento.pdf"))));
    EXPECT_TRUE(model.search().docs().isEmpty());

    model.rebuildSearchIndex();
    ASSERT_EQ(model.search().docs().size(), 3);
    EXPECT_EQ(model.search().docs().at(0).kind, SearchKind::Clipboard);
    EXPECT_EQ(model.search().docs().at(1).kind, SearchKind::Notes);
    EXPECT_EQ(model.search().docs().at(2).kind, SearchKind::Pelda);
    ASSERT_FALSE(model.search().search(QStringLiteral("fatura"), 5).isEmpty());
}

TEST(LabelTextMeasurer, MeasuresLongerTextsWider)
{
    const TextMeasurer measurer = labelTextMeasurer();
    EXPECT_GT(measurer(QStringLiteral("Copiado")), 0.0);
    EXPECT_GT(measurer(QStringLiteral("Copiado para a área de transferência")), measurer(QStringLiteral("Copiado")));
    EXPECT_EQ(measurer(QString()), 0.0);
}

} // namespace
