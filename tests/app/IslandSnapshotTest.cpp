/*
 * Checks the scenes that IslandSnapshot builds from environment variables, first as state and then
 * as drawn windows. The base fixture turns name and value pairs into an environment and builds a
 * scene from it. State tests reduce the scene's model and stores to one comparable struct, while
 * rendering tests place its root item in a window and wait until the expected texts show. Drawing
 * is asynchronous, so texts are polled with the event loop running. The interface language has to
 * be set before the scene is built, and the fixture keeps one variable of the real process
 * environment set for as long as it lives.
 */
#include "app/IslandSnapshot.h"

#include "agenda/AgendaModel.h"
#include "agent/AgentInbox.h"
#include "call/CallWatcher.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/PasteStack.h"
#include "infra/AppPaths.h"
#include "music/MusicController.h"
#include "notch/InLanguage.h"
#include "notch/IslandModel.h"
#include "notch/QtPrinters.h"
#include "notes/NotesStore.h"
#include "ui/OnboardingStyle.h"
#include "ports/PortsModel.h"
#include "ui/Theme.h"
#include "support/ShownLanguage.h"
#include "views/IslandViewRender.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Without this reference the linker may drop the static plugin, and the scene's QML types would
// not be found.
Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

namespace {

using namespace rv;
using namespace rv::test;

using SceneVariables = QList<std::pair<const char *, const char *>>;

// The scene as the snapshot mode builds it: every store headless, the scene variables given.
class IslandSnapshotScene : public ::testing::Test
{
protected:
    // This variable goes into the real process environment, not into the one snapshot() builds,
    // and it is set before a test body creates a scene.
    IslandSnapshotScene()
    {
        qputenv("TESMAR_PELDA_SNAPSHOT", QDir::temp().filePath(QStringLiteral("never-written.png")).toUtf8());
        engine.addImportPath(QStringLiteral("qrc:/"));
    }
    // Unset so that later tests in the same process do not see it. Members of derived fixtures are
    // destroyed before this runs, so a scene held there still goes away with the variable set.
    ~IslandSnapshotScene() override { qunsetenv("TESMAR_PELDA_SNAPSHOT"); }

    // Starts from an empty environment, so variables of the machine running the tests cannot
    // change a scene. The scene is built on the fixture's engine and must be released before the
    // engine is.
    std::unique_ptr<IslandSnapshot> snapshot(const SceneVariables &variables)
    {
        QProcessEnvironment environment;
        for (const auto &[name, value] : variables)
            environment.insert(QString::fromLatin1(name), QString::fromUtf8(value));
        return std::make_unique<IslandSnapshot>(engine, environment);
    }

    QQmlEngine engine;
};

// What a scene holds, in short.
struct SceneState
{
    QSize size;
    bool expanded = true;
    IslandSection section = IslandSection::Home;
    // The music, agenda and ports samples.
    bool samples = true;
    // The sample call, and its camera.
    bool call = false;
    bool camera = false;
    bool clipsAndNotes = false;
    QString searchSeed;
    // Empty means that no notice is active, while 0 means a notice with none waiting behind it.
    // The agent rows rely on the difference.
    std::optional<qint64> waitingNotices;

    // Compares every member, so a field added to the struct is checked at once. The rows and
    // stateOf() fill the members by position and have to follow the same order.
    bool operator==(const SceneState &) const = default;
};

// Gives GoogleTest a readable line for a mismatch. The waiting count is printed only when there is
// a notice, which keeps "no notice" apart from "0 waiting".
void PrintTo(const SceneState &state, std::ostream *out)
{
    *out << state.size.width() << "x" << state.size.height() << (state.expanded ? " expanded on " : " collapsed on ")
         << islandSection::rawValue(state.section).toStdString() << (state.samples ? ", samples" : ", no samples")
         << (state.call ? (state.camera ? ", call with camera" : ", call") : "")
         << (state.clipsAndNotes ? ", clips and notes" : "") << ", seed \"" << state.searchSeed.toStdString() << "\"";
    if (state.waitingNotices)
        *out << ", notice with " << *state.waitingNotices << " waiting";
}

// Reduces a scene to the fields the rows compare. Music, agenda and ports are folded into one
// flag, so a scene holding only some of them is reported separately here.
SceneState stateOf(const IslandSnapshot &scene)
{
    const IslandStores &stores = scene.stores();
    const bool music = stores.music->hasMedia();
    const bool agenda = !stores.agenda->events().isEmpty();
    // Five is the exact number of sample ports, the same five that the ports section is expected
    // to show further down.
    const bool ports = stores.ports->count() == 5;
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(music == agenda && agenda == ports) << "the samples come together";
    std::optional<qint64> waiting;
    // The number is taken only from an active notice; otherwise the optional stays empty.
    if (stores.agent->active())
        waiting = stores.agent->waiting();
    // Clips and notes count only when both lists hold something, so one without the other reads as
    // false.
    return {scene.size(),
            scene.model().expanded(),
            scene.model().section(),
            music && agenda && ports,
            stores.call->micActive(),
            stores.call->cameraActive(),
            !stores.clipboard->items().isEmpty() && !stores.notes->notes().isEmpty(),
            scene.model().searchSeed,
            waiting};
}

struct SceneCase
{
    const char *name;
    SceneVariables variables;
    SceneState expected;
};

class SceneChoice : public IslandSnapshotScene, public ::testing::WithParamInterface<SceneCase>
{
};

// One comparison covers the whole state, so anything a variable brings beyond what was asked fails
// too. Names match by case: "Notes" as a mode and "Search" as a section give the same state as no
// variables. The queue takes a plain non-negative number: "x", " 2" and "-2" leave a notice with 0
// waiting, "2" gives 2.
TEST_P(SceneChoice, BuildsTheIslandTheVariablesAskFor)
{
    const std::unique_ptr<IslandSnapshot> scene = snapshot(GetParam().variables);
    EXPECT_EQ(stateOf(*scene), GetParam().expected);
}

// Short names keep each row below on a line or two. The hero's field is larger than the island's
// own 780 by 432.
constexpr QSize frame{780, 432};
constexpr QSize hero{1200, 720};
constexpr auto home = IslandSection::Home;
// An optional built by default is empty, which stands for no notice in the rows.
constexpr std::optional<qint64> noNotice;

// Each row: size, expanded, section, samples, call, camera, clips and notes, search seed, waiting notices.
INSTANTIATE_TEST_SUITE_P(
    Variables, SceneChoice,
    ::testing::Values(
        SceneCase{"NoVariables", {}, {frame, true, home, true, false, false, false, {}, noNotice}},
        SceneCase{"ASceneNameInCapitals", {{"SNAP_MODE", "Notes"}}, {frame, true, home, true, false, false, false, {}, noNotice}},
        SceneCase{"Empty", {{"SNAP_MODE", "empty"}}, {frame, true, home, false, false, false, false, {}, noNotice}},
        SceneCase{"CallMode", {{"SNAP_MODE", "call"}}, {frame, false, home, true, true, true, false, {}, noNotice}},
        SceneCase{"CallVariableAlone", {{"SNAP_CALL", ""}}, {frame, true, home, true, true, true, false, {}, noNotice}},
        SceneCase{"SearchSection",
                  {{"SNAP_SECTION", "search"}},
                  {frame, true, IslandSection::Search, true, false, false, true, QStringLiteral("git"), noNotice}},
        SceneCase{"UnknownSection", {{"SNAP_SECTION", "Search"}}, {frame, true, home, true, false, false, false, {}, noNotice}},
        SceneCase{"HoverUnderTheHero",
                  {{"SNAP_MODE", "hero"}, {"SNAP_HOVER", "1"}},
                  {hero, true, home, true, false, false, false, {}, noNotice}},
        SceneCase{"HoverMode", {{"SNAP_MODE", "hover"}}, {frame, false, home, true, false, false, false, {}, noNotice}},
        SceneCase{"AgentQueueNotANumber",
                  {{"SNAP_MODE", "agent"}, {"SNAP_AGENT_QUEUE", "x"}},
                  {frame, false, home, true, false, false, false, {}, 0}},
        SceneCase{"AgentQueueWithBlanks",
                  {{"SNAP_MODE", "agent"}, {"SNAP_AGENT_QUEUE", " 2"}},
                  {frame, false, home, true, false, false, false, {}, 0}},
        SceneCase{"AgentQueueNegative",
                  {{"SNAP_MODE", "agent"}, {"SNAP_AGENT_QUEUE", "-2"}},
                  {frame, false, home, true, false, false, false, {}, 0}},
        SceneCase{"AgentQueue",
                  {{"SNAP_MODE", "agent"}, {"SNAP_AGENT_QUEUE", "2"}},
                  {frame, false, home, true, false, false, false, {}, 2}}),
    [](const ::testing::TestParamInfo<SceneCase> &info) { return std::string(info.param.name); });

// Earlier and later mean the order in which IslandSnapshot applies the variables. The order of
// this list has no effect, since QProcessEnvironment does not keep the order of insertion.
TEST_F(IslandSnapshotScene, LaterVariablesOverrideEarlierOnes)
{
    const std::unique_ptr<IslandSnapshot> scene = snapshot({{"SNAP_SECTION", "focus"},
                                                            {"SNAP_STACK", ""},
                                                            {"SNAP_PAUSED", ""},
                                                            {"SNAP_MUSIC_DOWN", ""},
                                                            {"SNAP_LIVE", "music"},
                                                            {"SNAP_PINNED", ""}});
    const IslandStores &stores = scene->stores();
    EXPECT_EQ(scene->model().section(), IslandSection::Focus);
    // The stack collapsed the island; pinning afterwards leaves it collapsed but pinned.
    EXPECT_FALSE(scene->model().expanded());
    // The pin is checked apart from the expansion because each can change without the other.
    EXPECT_TRUE(scene->model().pinned());
    EXPECT_TRUE(stores.agenda->imminent());
    // Paused after the stack started them.
    EXPECT_FALSE(stores.focus->running());
    EXPECT_TRUE(stores.focus->suspended());
    EXPECT_FALSE(stores.music->playing());
    EXPECT_TRUE(stores.music->unavailable());
    // Music is the live kind although it is neither playing nor available here and the section is
    // focus: SNAP_LIVE alone names it.
    EXPECT_EQ(scene->model().liveFocusKind(), LiveKind::Music);
}

TEST_F(IslandSnapshotScene, TheClipboardSectionLinesUpThreeSampleTextsNamingNobody)
{
    const std::unique_ptr<IslandSnapshot> scene = snapshot({{"SNAP_SECTION", "clipboard"}});
    const QStringList entries = scene->stores().pasteStack->entries();
    // Stops the test on a wrong size, as the lines below index the list up to 2.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], QStringLiteral("git rebase -i HEAD~3"));
    // The example.com and example.org domains are reserved for examples, so the address and the
    // link belong to nobody.
    EXPECT_TRUE(entries[1].endsWith(QStringLiteral("@example.com"))) << entries[1].toStdString();
    EXPECT_TRUE(entries[2].contains(QStringLiteral("example.org"))) << entries[2].toStdString();
    EXPECT_FALSE(scene->stores().clipboard->items().isEmpty());
}

// The folder has to sit under the private runtime folder, with a prefix of its own, and live
// exactly as long as the scene. The user's Pelda folder must not appear as a side effect.
TEST_F(IslandSnapshotScene, ThePeldaKeepsToAFolderOfItsOwnThatGoesWithTheScene)
{
    std::unique_ptr<IslandSnapshot> scene = snapshot({{"SNAP_SECTION", "pelda"}});
    // Kept as a string of its own, because the path is still needed after the scene and its stores
    // are gone.
    const QString folder = scene->stores().pelda->root();
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("pelda-snapshot-")));
    EXPECT_EQ(QFileInfo(folder).absolutePath(), paths::privateRuntimeFolder());
    EXPECT_FALSE(scene->stores().pelda->items().isEmpty());
    EXPECT_FALSE(QDir(paths::programFolder() + QStringLiteral("/Pelda")).exists());
    // Without this check the last one would also pass for a folder that had never been created.
    ASSERT_TRUE(QFileInfo::exists(folder));
    scene.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Each scene here is a temporary that lives until the end of its statement, so the three do not
// overlap. SNAP_ALPHA makes the backdrop fully transparent by itself, but together with the hero
// the result is opaque black.
TEST_F(IslandSnapshotScene, TheBackdropIsClearOnlyWhenAskedAndNeverUnderTheHero)
{
    EXPECT_EQ(snapshot({})->background(), QColor::fromRgbF(0.16, 0.16, 0.16));
    // Only the alpha is compared; the colour under a fully transparent backdrop does not matter.
    EXPECT_EQ(snapshot({{"SNAP_ALPHA", ""}})->background().alpha(), 0);
    EXPECT_EQ(snapshot({{"SNAP_ALPHA", ""}, {"SNAP_MODE", "hero"}})->background(), QColor(Qt::black));
}

// The scene's view in a window of the captured size on the scene's backdrop, as the capture
// shows it.
class RenderedScene : public IslandSnapshotScene
{
protected:
    // Builds the scene, then gives the window its colour and size before the root is created, so
    // the first frame already has the captured size. The root can come back null, which is why the
    // tests assert it before going on.
    void render(const SceneVariables &variables)
    {
        scene = snapshot(variables);
        window.setColor(scene->background());
        window.resize(scene->size());
        root = scene->createRoot(window.contentItem());
        window.show();
    }

    QStringList texts() const { return shownTexts(*window.contentItem()); }

    // Waits until every one of `texts` shows.
    bool showsAll(const QStringList &wanted) const
    {
        // Reads the texts afresh on each try while events are processed, and gives up with false
        // at the default timeout. A wanted text has to equal a whole shown text: "3" is not
        // satisfied by "3000".
        return QTest::qWaitFor([&] {
            const QStringList shown = texts();
            return std::all_of(wanted.begin(), wanted.end(), [&](const QString &text) { return shown.contains(text); });
        });
    }

    // Declared first, so the language is in place before a test builds its scene and is the last
    // of these members to go. The expected interface texts in the tests below are Portuguese for
    // this reason.
    const InLanguage portuguese{"pt"};
    std::unique_ptr<IslandSnapshot> scene;
    // Declared after the scene and so destroyed before it, while the stores that its items show
    // still exist.
    QQuickWindow window;
    // Stays null until render() has run.
    QQuickItem *root = nullptr;
};

struct SectionCase
{
    // Serves as the value of SNAP_SECTION, as the name of the kept picture and as the test's name,
    // so it may hold only letters, digits and underscores.
    const char *section;
    QStringList texts;
};

class SectionScene : public RenderedScene, public ::testing::WithParamInterface<SectionCase>
{
};

// The root must have the plain island size of 780 by 432. The picture is kept only after the wait,
// when the samples have been drawn; if a text never shows, the failure lists everything that did.
TEST_P(SectionScene, ShowsTheSectionWithItsSamples)
{
    render({{"SNAP_SECTION", GetParam().section}});
    ASSERT_TRUE(root);
    EXPECT_EQ(root->size(), QSizeF(780, 432));
    EXPECT_TRUE(showsAll(GetParam().texts)) << texts().join(QStringLiteral(" | ")).toStdString();
    keepShot(window, GetParam().section);
}

// All texts of a row must show at the same time. The ports row asks for ten: five numbers and the
// five names that go with them.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionScene,
    ::testing::Values(SectionCase{"home", {QStringLiteral("Águas de Março")}},
                      SectionCase{"music", {QStringLiteral("Águas de Março"), QStringLiteral("Elis Regina & Tom Jobim")}},
                      SectionCase{"pelda", {QStringLiteral("design-v3.fig")}},
                      SectionCase{"clipboard", {QStringLiteral("tesmar.app"), QStringLiteral("3")}},
                      SectionCase{"notes", {QStringLiteral("9 notas · tudo neste computador"), QStringLiteral("Trip to Lisbon")}},
                      SectionCase{"screenshots", {QStringLiteral("Olha o que você guardou."), QStringLiteral("6")}},
                      SectionCase{"search", {QStringLiteral("git")}},
                      SectionCase{"focus", {QStringLiteral("18:32")}},
                      SectionCase{"ports",
                                  {QStringLiteral("3000"), QStringLiteral("5173"), QStringLiteral("5432"),
                                   QStringLiteral("6379"), QStringLiteral("8080"), QStringLiteral("Next.js"),
                                   QStringLiteral("Vite"), QStringLiteral("PostgreSQL"), QStringLiteral("Redis"),
                                   QStringLiteral("Java")}}),
    [](const ::testing::TestParamInfo<SectionCase> &info) { return std::string(info.param.section); });

// Each tab of the island, as the scene shows it with its samples, reads in the interface language
// alone. `sample` is a text of the tab's samples, the same in both languages, that tells the tab
// has drawn them.
struct TabLanguageCase
{
    const char *section;
    // Read as UTF-8, because some samples hold accented letters.
    const char *sample;
};

// Built on the plain scene fixture and not on RenderedScene, which fixes the language to
// Portuguese; here the language comes from the parameter.
class TabInLanguage : public IslandSnapshotScene,
                      public ::testing::WithParamInterface<std::tuple<TabLanguageCase, const char *>>
{
};

TEST_P(TabInLanguage, ShowsEveryTextInTheLanguage)
{
    const auto &[tab, code] = GetParam();
    // Has to come before the scene, so that texts made while it is built are already in the
    // language.
    const InLanguage language(code);
    const std::unique_ptr<IslandSnapshot> scene = snapshot({{"SNAP_SECTION", tab.section}});
    QQuickWindow window;
    window.resize(scene->size());
    QQuickItem *root = scene->createRoot(window.contentItem());
    ASSERT_TRUE(root);
    window.show();
    // An early read could find a tab half filled and pass with nothing foreign in it, so the
    // sample text is awaited first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownTexts(*window.contentItem()).contains(QString::fromUtf8(tab.sample)); }))
        << shownTexts(*window.contentItem()).join(QStringLiteral(" | ")).toStdString();
    // Items can still have layout work pending when the sample appears; the texts are collected
    // once that is done.
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    const QStringList texts = shownTexts(*window.contentItem());
    const QStringList foreign = ShownLanguage(QString::fromLatin1(code)).foreignIn(texts);
    EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QStringLiteral(" | ")).toStdString();
}

// Nine tabs in two languages give 18 tests.
INSTANTIATE_TEST_SUITE_P(
    Tabs, TabInLanguage,
    ::testing::Combine(::testing::Values(TabLanguageCase{"home", "Águas de Março"},
                                         TabLanguageCase{"music", "Elis Regina & Tom Jobim"},
                                         TabLanguageCase{"pelda", "design-v3.fig"},
                                         TabLanguageCase{"clipboard", "tesmar.app"},
                                         TabLanguageCase{"notes", "Trip to Lisbon"},
                                         TabLanguageCase{"screenshots", "6"},
                                         TabLanguageCase{"search", "git"},
                                         TabLanguageCase{"focus", "18:32"},
                                         TabLanguageCase{"ports", "Next.js"}),
                       ::testing::Values("pt", "en")),
    [](const auto &info) {
        // Joins the two with an underscore, as in "notes_pt", because GoogleTest does not accept a
        // hyphen or a space in a test name.
        return std::string(std::get<0>(info.param).section) + "_" + std::get<1>(info.param);
    });

struct ToastCase
{
    // Names both the test and the kept picture.
    const char *name;
    SceneVariables variables;
    QString icon;
    QString text;
    QColor tint;
    IslandToast::Tap tap;
    // Files stored by the drop it reports, none failed.
    std::optional<int> stored;
};

class ToastScene : public RenderedScene, public ::testing::WithParamInterface<ToastCase>
{
};

// A drop that kept every file shows the swallowing Pelda in place of the symbol.
TEST_P(ToastScene, ShowsTheNoticeCollapsedAndKeepsIt)
{
    // Checks the notice in the model first and then on screen: its text, and the item that leads
    // it, which is either the symbol or the PeldaBite.
    const ToastCase &expected = GetParam();
    render(expected.variables);
    ASSERT_TRUE(root);
    const IslandModel &island = scene->model();
    EXPECT_FALSE(island.expanded());
    // The optional is dereferenced on the next line, so an absent notice has to end the test here.
    ASSERT_TRUE(island.toast());
    const IslandToast &toast = *island.toast();
    EXPECT_EQ(toast.icon, expected.icon);
    EXPECT_EQ(toast.text, expected.text);
    EXPECT_EQ(toast.tint, expected.tint);
    EXPECT_EQ(toast.tap, expected.tap);
    // Both must be present or both absent. The guard below keeps a mismatch a plain failure, since
    // neither optional is read unless both hold a value.
    EXPECT_EQ(toast.peldaDrop.has_value(), expected.stored.has_value());
    if (toast.peldaDrop && expected.stored) {
        EXPECT_EQ(toast.peldaDrop->stored, *expected.stored);
        EXPECT_EQ(toast.peldaDrop->failed, 0);
    }

    EXPECT_TRUE(showsAll({expected.text})) << texts().join(QStringLiteral(" | ")).toStdString();
    // The explicit std::function gives the two arms of the conditional a common type.
    const std::function<bool(const QQuickItem &)> leading =
        expected.stored ? std::function<bool(const QQuickItem &)>(madeFrom("PeldaBite")) : symbol(expected.icon);
    EXPECT_TRUE(QTest::qWaitFor([&] { return visibleItem(*window.contentItem(), leading); }));
    keepShot(window, expected.name);
}

// Without SNAP_TOAST the scene shows the copied notice, and "Shelved" with a capital gives the
// same, so an unknown name falls back to it. Only the shelved row reports a drop, and its count of
// 3 is also the number in its text.
INSTANTIATE_TEST_SUITE_P(
    Toasts, ToastScene,
    ::testing::Values(ToastCase{"shelved",
                                {{"SNAP_MODE", "toast"}, {"SNAP_TOAST", "shelved"}},
                                QStringLiteral("tray.and.arrow.down.fill"),
                                QStringLiteral("3 na prateleira"),
                                OnboardingStyle::mint(),
                                IslandToast::Tap::None,
                                3},
                      ToastCase{"captured",
                                {{"SNAP_MODE", "toast"}, {"SNAP_TOAST", "captured"}},
                                QStringLiteral("camera.viewfinder"),
                                QStringLiteral("Captura"),
                                Theme::magenta(),
                                IslandToast::Tap::None,
                                std::nullopt},
                      ToastCase{"note",
                                {{"SNAP_MODE", "toast"}, {"SNAP_TOAST", "note"}},
                                QStringLiteral("note.text"),
                                QStringLiteral("Nota criada"),
                                Theme::violet(),
                                IslandToast::Tap::None,
                                std::nullopt},
                      ToastCase{"copied",
                                {{"SNAP_MODE", "toast"}},
                                QStringLiteral("checkmark"),
                                QStringLiteral("Copiado"),
                                Theme::cyan(),
                                IslandToast::Tap::Clipboard,
                                std::nullopt},
                      ToastCase{"otherName",
                                {{"SNAP_MODE", "toast"}, {"SNAP_TOAST", "Shelved"}},
                                QStringLiteral("checkmark"),
                                QStringLiteral("Copiado"),
                                Theme::cyan(),
                                IslandToast::Tap::Clipboard,
                                std::nullopt}),
    [](const ::testing::TestParamInfo<ToastCase> &info) { return std::string(info.param.name); });

// The badge shows the queue behind the visible notice: a queue of 2 reads "+2", and the island
// stays collapsed.
TEST_F(RenderedScene, TheCollapsedNoticeCountsTheWaitingOnes)
{
    render({{"SNAP_MODE", "agent"}, {"SNAP_AGENT_QUEUE", "2"}});
    ASSERT_TRUE(root);
    EXPECT_FALSE(scene->model().expanded());
    EXPECT_TRUE(showsAll({QStringLiteral("+2")})) << texts().join(QStringLiteral(" | ")).toStdString();
    keepShot(window, "agent");
}

TEST_F(RenderedScene, TheHeroCentresTheOpenIslandOnItsField)
{
    render({{"SNAP_MODE", "hero"}});
    ASSERT_TRUE(root);
    EXPECT_EQ(root->size(), QSizeF(1200, 720));
    // Inside this test the name hides the size constant declared above.
    const QQuickItem *frame = findItem(*root, QStringLiteral("islandFrame"));
    ASSERT_TRUE(frame);
    // The island keeps its 780 by 432 on the 1200 by 720 field, which leaves (1200 - 780) / 2 =
    // 210 at the sides and (720 - 432) / 2 = 144 above and below.
    EXPECT_EQ(sceneRect(frame), QRectF(210, 144, 780, 432));
    EXPECT_TRUE(showsAll({QStringLiteral("Águas de Março")})) << texts().join(QStringLiteral(" | ")).toStdString();
    keepShot(window, "hero");
}

} // namespace
