#include "notch/IslandModel.h"

#include "QtPrinters.h"
#include "agenda/AgendaModel.h"
#include "agent/AgentInbox.h"
#include "automation/AutomationStore.h"
#include "call/CallWatcher.h"
#include "call/FakeCallDevices.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/PasteStack.h"
#include "clipboard/SnippetStore.h"
#include "focus/FocusModel.h"
#include "infra/PrefsStore.h"
#include "infra/UserDefaults.h"
#include "music/FakeHelperRunner.h"
#include "music/MusicController.h"
#include "notes/FakeOwnerAuthentication.h"
#include "notes/NotesStore.h"
#include "pelda/PeldaStore.h"
#include "platform/SiblingAppWatch.h"
#include "platform/SleepWatch.h"
#include "platform/SystemSounds.h"
#include "ports/PortsModel.h"
#include "screenshots/FakeScreenshots.h"
#include "screenshots/ScreenshotsStore.h"
#include "search/SearchEngine.h"
#include "storage/KeyStores.h"
#include "support/FakePasteboard.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

class SilentSounds final : public SystemSounds
{
public:
    void play(const QString &) override {}
};

// "wide notice" measures 400; any other text 7 per character.
double measure(const QString &text)
{
    return text == QLatin1String("wide notice") ? 400.0 : 7.0 * double(text.size());
}

IslandToast notice(const QString &text, std::optional<PeldaDropResult> drop = std::nullopt)
{
    IslandToast toast;
    toast.icon = QStringLiteral("doc.on.clipboard");
    toast.text = text;
    toast.tint = Qt::cyan;
    toast.peldaDrop = drop;
    return toast;
}

// The island over the real live-activity models, each fed through its own test seams and put
// into an active state with its preview data. The notch is 200 x 32 under a 37-point top band.
class IslandModelTest : public ::testing::Test
{
protected:
    IslandModelTest() { model.setTopInset(37); }

    void playMusic() { music.loadPreview(false); }
    void startCall(bool camera = false) { call.loadPreview(false, camera); }
    void showNotice() { agent.loadPreview(1); }

    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;

    test::FakeHelperRunner runner;
    MusicController music{std::nullopt, runner, scheduler, folder.file(QStringLiteral("nowplaying.pid"))};
    test::FakeAudioInput audio;
    test::FakeCameraInput camera;
    test::ManualCallQueue queue;
    CallWatcher call{CallDevices{audio, camera, queue, {}}, defaults, scheduler};
    SilentSounds sounds;
    PrefsStore hapticsPrefs{QStringLiteral("rodudovirer"), defaults};
    FocusModel focus{folder.file(QStringLiteral("RodudoVirer")), sounds, hapticsPrefs, scheduler, QTimeZone::utc()};
    AgendaModel agenda{CalendarSource(folder.file(QStringLiteral("Calendars")), folder.file(QStringLiteral("evolution"))),
                       scheduler, QTimeZone::utc()};
    QDBusConnection offline{QStringLiteral("rv-offline")};
    platform::SiblingAppWatch jexWatch{QStringLiteral("app.tesmar.jex"), offline};
    platform::SleepWatch sleep{offline};
    AgentInbox agent{defaults, scheduler, jexWatch, sleep, folder.file(QStringLiteral("pelda-jex.sock")), [](const QUrl &) {}};
    PortsModel ports{scheduler, PortsModel::Platform{}};
    PeldaStore pelda{defaults, scheduler, PeldaStore::Options{folder.file(QStringLiteral("Pelda")), std::nullopt}};
    test::FakeOwnerAuthentication authentication;
    std::unique_ptr<KeychainKeyStore> keys = test::keyStoreWithKey('k');
    NotesStore notes{authentication, scheduler, NoteVault(*keys), folder.file(QStringLiteral("Notes"))};
    test::FakeTextRecognizer recognizer;
    ScreenshotsStore screenshots{std::make_unique<test::FakeScreenshotQuery>(), recognizer, scheduler,
                                 ScreenshotsStore::Options{folder.file(QStringLiteral("Screenshots")), {}}};
    test::FakePasteboard pasteboard;
    ClipboardStore clipboard{folder.file(QStringLiteral("Clipboard")), folder.file(QStringLiteral("private")), pasteboard,
                             *keys, scheduler, ClipboardStore::Options{true, false}};
    SnippetStore snippets{folder.file(QStringLiteral("Clipboard")), *keys, scheduler, SnippetStore::Options{}};
    PasteStack pasteStack;
    AutomationStore automation{defaults};
    IslandModel model{{pelda, clipboard, snippets, pasteStack, notes, screenshots, focus, automation, music, agenda, ports, call, agent}, QSizeF(200, 32), QSizeF(540, 240),
                      scheduler, measure};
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
                      ExpandedCase{"Pelda", IslandSection::Pelda, QSizeF(540, 305)},
                      ExpandedCase{"Notes", IslandSection::Notes, QSizeF(540, 305)},
                      ExpandedCase{"Screenshots", IslandSection::Screenshots, QSizeF(540, 305)},
                      ExpandedCase{"Clipboard", IslandSection::Clipboard, QSizeF(540, 397)},
                      ExpandedCase{"MusicWithoutTheTopBand", IslandSection::Music, QSizeF(540, 132)},
                      ExpandedCase{"Search", IslandSection::Search, QSizeF(540, 240)},
                      ExpandedCase{"Focus", IslandSection::Focus, QSizeF(540, 240)},
                      ExpandedCase{"Ports", IslandSection::Ports, QSizeF(540, 240)}),
    [](const ::testing::TestParamInfo<ExpandedCase> &info) { return std::string(info.param.name); });

TEST_F(IslandModelTest, NoticeWidensSymmetricallyByAtMost150OnEachSide)
{
    startCall();
    model.flash(notice(QStringLiteral("wide notice")));
    EXPECT_EQ(model.islandSize(false), QSizeF(500, 37));
    EXPECT_FALSE(model.showsActivityPicker());
}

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
