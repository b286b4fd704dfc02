#include "music/FakeHelperRunner.h"
#include "music/MusicController.h"
#include "notch/InLanguage.h"
#include "l10n/L10n.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace rv;

QList<QQuickItem *> visibleItems(QQuickItem &root)
{
    QList<QQuickItem *> items;
    for (QQuickItem *child : root.childItems()) {
        if (!child->isVisible())
            continue;
        items.append(child);
        items += visibleItems(*child);
    }
    return items;
}

QQuickItem *shownNamed(QQuickItem &root, const QString &objectName)
{
    for (QQuickItem *item : visibleItems(root)) {
        if (item->objectName() == objectName)
            return item;
    }
    return nullptr;
}

QStringList shownTexts(QQuickItem &root)
{
    QStringList texts;
    for (QQuickItem *item : visibleItems(root)) {
        if (item->inherits("QQuickText"))
            texts.append(item->property("text").toString());
    }
    return texts;
}

QStringList shownSymbols(QQuickItem &root)
{
    QStringList symbols;
    for (QQuickItem *item : visibleItems(root)) {
        if (item->inherits("rv::SymbolIcon"))
            symbols.append(item->property("name").toString());
    }
    return symbols;
}

// The timers of a view that are running, by name (those of repeaters' items included).
QStringList runningTimers(QQuickItem &root)
{
    QStringList running;
    QList<QQuickItem *> items = visibleItems(root);
    items.append(&root);
    for (QQuickItem *item : items) {
        for (QObject *timer : item->children()) {
            if (timer->inherits("QQmlTimer") && timer->property("running").toBool())
                running.append(timer->objectName());
        }
    }
    running.sort();
    return running;
}

// With RV_VIEW_SHOTS set to a folder, each rendered case is also saved there, to be looked at.
void keepShot(QQuickWindow &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("RV_VIEW_SHOTS");
    if (!folder.isEmpty())
        window.grabWindow().save(folder + QLatin1Char('/') + name + QLatin1Char('-') + L10n::language()
                                 + QStringLiteral(".png"));
}

// The music views shown offscreen over a now-playing model fed through the fake helper, whose
// commands the fake runner records. Only still positions (paused) are read off the screen.
class MusicViewRender : public ::testing::Test
{
protected:
    MusicViewRender() { engine.addImportPath(QStringLiteral("qrc:/")); }

    ~MusicViewRender() override
    {
        if (view)
            view->setParentItem(nullptr);
    }

    // The stream of a working helper, reporting `line` (the payload's fields).
    void report(const QByteArray &fields)
    {
        if (!music.isStreamRunning())
            music.startStream();
        runner.current->write("{\"payload\":{" + fields + "}}\n");
    }

    bool create(const char *file, QVariantMap properties, QSizeF size)
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/music/") + QLatin1String(file)));
        properties.insert(QStringLiteral("width"), size.width());
        properties.insert(QStringLiteral("height"), size.height());
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!view)
            ADD_FAILURE() << component.errorString().toStdString();
        return view != nullptr;
    }

    bool show(const char *file, const QVariantMap &properties, QSizeF size)
    {
        if (!create(file, properties, size))
            return false;
        window.setColor(Qt::black);
        window.resize(size.toSize());
        view->setParentItem(window.contentItem());
        window.show();
        return QTest::qWaitForWindowExposed(&window) && QQuickTest::qWaitForPolish(&window);
    }

    bool showMusic(const char *file, QSizeF size, MusicController &shown)
    {
        return show(file, {{QStringLiteral("music"), QVariant::fromValue(&shown)}}, size);
    }

    void click(const QString &objectName, double fraction = 0.5)
    {
        QQuickItem *item = shownNamed(*view, objectName);
        ASSERT_TRUE(item) << objectName.toStdString();
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() * fraction, item->height() / 2)).toPoint());
    }

    test::TempFolder folder;
    test::FakeHelperRunner runner;
    // The views made from QML keep the program's clock: the model's positions must run on it too.
    MusicController music{QStringLiteral("/opt/rv/rodudovirer-nowplaying"), runner, Scheduler::system(),
                          folder.file(QStringLiteral("nowplaying.pid"))};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

const QSizeF tabSize(524, 122);

struct TabCase
{
    const char *name;
    const char *language;
    // Puts the model in the state; a model of the case's own when it needs one.
    MusicController &(*fill)(MusicController &music, std::unique_ptr<MusicController> &own);
    QStringList texts;
};

void PrintTo(const TabCase &tabCase, std::ostream *out)
{
    *out << tabCase.name << ' ' << tabCase.language;
}

MusicController &playingPreview(MusicController &music, std::unique_ptr<MusicController> &)
{
    music.loadPreview(false);
    return music;
}

MusicController &pausedPreview(MusicController &music, std::unique_ptr<MusicController> &)
{
    music.loadPreview(true);
    return music;
}

MusicController &nothingPlaying(MusicController &music, std::unique_ptr<MusicController> &)
{
    return music;
}

MusicController &missingHelper(MusicController &, std::unique_ptr<MusicController> &own)
{
    static test::FakeHelperRunner runner;
    own = std::make_unique<MusicController>(std::nullopt, runner, Scheduler::system(), QString());
    own->loadPreview(false);
    own->startStream();
    return *own;
}

class MusicTabStates : public MusicViewRender, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(MusicTabStates, ShowTheirTextsInTheLanguage)
{
    const test::InLanguage language(GetParam().language);
    std::unique_ptr<MusicController> own;
    ASSERT_TRUE(showMusic("MusicSection.qml", tabSize, GetParam().fill(music, own)));
    const QStringList texts = shownTexts(*view);
    for (const QString &text : GetParam().texts)
        EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join(u'|').toStdString();
    keepShot(window, QStringLiteral("MusicTab-") + QLatin1String(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicTabStates,
    ::testing::Values(
        TabCase{"Playing", "pt", playingPreview, {"Águas de Março", "Elis Regina & Tom Jobim", "Tocando agora"}},
        TabCase{"Playing", "en", playingPreview, {"Águas de Março", "Playing now"}},
        TabCase{"Paused", "pt", pausedPreview, {"Em pausa", "1:23", "-2:11"}},
        TabCase{"Paused", "en", pausedPreview, {"Paused"}},
        TabCase{"Unavailable", "pt", missingHelper, {"Música indisponível", "O leitor do sistema não respondeu"}},
        TabCase{"Unavailable", "en", missingHelper, {"Music unavailable", "The system player didn't respond"}},
        TabCase{"Empty", "pt", nothingPlaying, {"Silêncio… por enquanto.", "Dê play em algo e eu acompanho."}},
        TabCase{"Empty", "en", nothingPlaying, {"Silence… for now.", "Play something and I’ll keep up."}}),
    [](const auto &info) { return std::string(info.param.name) + info.param.language; });

TEST_F(MusicViewRender, TabWithoutArtworkOrLengthShowsTheNoteNoGlowAndNoBar)
{
    report(R"("title":"Live","artist":"Band","playing":true)");
    ASSERT_TRUE(showMusic("MusicSection.qml", tabSize, music));
    EXPECT_TRUE(shownSymbols(*view).contains(QStringLiteral("music.note")));
    EXPECT_FALSE(shownNamed(*view, QStringLiteral("glow")));
    EXPECT_FALSE(shownNamed(*view, QStringLiteral("elapsed")));
    EXPECT_TRUE(shownTexts(*view).contains(QStringLiteral("Tocando agora")));
    EXPECT_TRUE(shownNamed(*view, QStringLiteral("equaliser")));

    music.loadPreview(false);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    EXPECT_TRUE(shownNamed(*view, QStringLiteral("glow")));
    EXPECT_TRUE(shownNamed(*view, QStringLiteral("elapsed")));
    EXPECT_FALSE(shownSymbols(*view).contains(QStringLiteral("music.note")));
}

// The tab's periodic updates run while music plays and stop, all of them, when it pauses.
TEST_F(MusicViewRender, TabTicksOnlyWhilePlaying)
{
    music.loadPreview(false);
    ASSERT_TRUE(showMusic("MusicSection.qml", tabSize, music));
    EXPECT_EQ(runningTimers(*view), (QStringList{"equaliserTimer", "progressTimer", "ringTimer"}));
    music.loadPreview(true);
    EXPECT_EQ(runningTimers(*view), QStringList());
}

TEST_F(MusicViewRender, CardTicksOnlyWhilePlayingWithALength)
{
    music.loadPreview(false);
    ASSERT_TRUE(showMusic("LockScreenMusicView.qml", QSizeF(440, 184), music));
    EXPECT_EQ(runningTimers(*view), QStringList{"progressTimer"});
    report(R"("title":"Live","playing":true)");
    EXPECT_EQ(runningTimers(*view), QStringList());
}

TEST_F(MusicViewRender, PillScrubsTwiceASecondOnlyWhileItsBarShows)
{
    music.loadPreview(false);
    ASSERT_TRUE(show("CollapsedNowPlaying.qml",
                     {{QStringLiteral("music"), QVariant::fromValue(&music)}, {QStringLiteral("notchGap"), 200}},
                     QSizeF(320, 37)));
    EXPECT_EQ(runningTimers(*view), QStringList());
    EXPECT_TRUE(shownNamed(*view, QStringLiteral("waveform")));
    view->setProperty("hovering", true);
    EXPECT_EQ(runningTimers(*view), QStringList{"scrubTimer"});
    EXPECT_FALSE(shownNamed(*view, QStringLiteral("waveform")));
}

QRectF sceneRectOf(const QQuickItem &item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

// The hovered pill is as low as the artwork: its scrub bar runs beside the artwork, never across
// it, and still seeks to the point of the length where it is clicked.
TEST_F(MusicViewRender, PillScrubBarRunsBesideTheArtworkAndSeeksWhereClicked)
{
    music.loadPreview(true);
    ASSERT_TRUE(show("CollapsedNowPlaying.qml",
                     {{QStringLiteral("music"), QVariant::fromValue(&music)},
                      {QStringLiteral("notchGap"), 200},
                      {QStringLiteral("hovering"), true}},
                     QSizeF(408, 37)));
    QQuickItem *bar = shownNamed(*view, QStringLiteral("scrubBar"));
    QQuickItem *artwork = shownNamed(*view, QStringLiteral("artwork"));
    ASSERT_TRUE(bar && artwork);
    EXPECT_FALSE(sceneRectOf(*bar).intersects(sceneRectOf(*artwork)));
    EXPECT_GT(sceneRectOf(*bar).left(), sceneRectOf(*artwork).right());
    EXPECT_EQ(sceneRectOf(*bar).right(), 408 - 16);

    click(QStringLiteral("scrubBar"));
    ASSERT_EQ(runner.oneShots.size(), 1);
    ASSERT_EQ(runner.oneShots.first().value(0), QStringLiteral("seek"));
    EXPECT_NEAR(runner.oneShots.first().value(1).toDouble(), music.duration() / 2, music.duration() / 100);
}

struct CommandCase
{
    const char *view;
    QSizeF size;
    bool hovering;
    const char *control;
    bool playing;
    QStringList command;
    bool userPaused;
};

void PrintTo(const CommandCase &commandCase, std::ostream *out)
{
    *out << commandCase.view << ' ' << commandCase.control << (commandCase.playing ? " playing" : " paused");
}

class MusicViewCommands : public MusicViewRender, public ::testing::WithParamInterface<CommandCase>
{
};

// A click on a control sends its one command; play/pause first records the user's pause, which a
// resume leaves in place until the player plays. Nothing on screen changes until the helper reports.
TEST_P(MusicViewCommands, EachControlSendsItsCommand)
{
    const CommandCase &given = GetParam();
    music.loadPreview(!given.playing);
    QVariantMap properties{{QStringLiteral("music"), QVariant::fromValue(&music)}};
    if (given.hovering)
        properties.insert({{QStringLiteral("notchGap"), 200}, {QStringLiteral("hovering"), true}});
    ASSERT_TRUE(show(given.view, properties, given.size));

    click(QString::fromLatin1(given.control));

    EXPECT_EQ(runner.oneShots, QList<QStringList>{given.command});
    EXPECT_EQ(music.userPaused(), given.userPaused);
    EXPECT_EQ(music.playing(), given.playing);
}

const QStringList previous{QStringLiteral("send"), QStringLiteral("5")};
const QStringList playPause{QStringLiteral("send"), QStringLiteral("2")};
const QStringList next{QStringLiteral("send"), QStringLiteral("4")};

INSTANTIATE_TEST_SUITE_P(
    Views, MusicViewCommands,
    ::testing::Values(CommandCase{"MusicSection.qml", tabSize, false, "previous", true, previous, false},
                      CommandCase{"MusicSection.qml", tabSize, false, "playPause", true, playPause, true},
                      CommandCase{"MusicSection.qml", tabSize, false, "playPause", false, playPause, true},
                      CommandCase{"MusicSection.qml", tabSize, false, "next", true, next, false},
                      CommandCase{"CollapsedNowPlaying.qml", QSizeF(408, 37), true, "previous", true, previous, false},
                      CommandCase{"CollapsedNowPlaying.qml", QSizeF(408, 37), true, "playPause", true, playPause, true},
                      CommandCase{"CollapsedNowPlaying.qml", QSizeF(408, 37), true, "playPause", false, playPause, true},
                      CommandCase{"CollapsedNowPlaying.qml", QSizeF(408, 37), true, "next", true, next, false},
                      CommandCase{"LockScreenMusicView.qml", QSizeF(440, 184), false, "previous", true, previous, false},
                      CommandCase{"LockScreenMusicView.qml", QSizeF(440, 184), false, "playPause", true, playPause, true},
                      CommandCase{"LockScreenMusicView.qml", QSizeF(440, 184), false, "playPause", false, playPause, true},
                      CommandCase{"LockScreenMusicView.qml", QSizeF(440, 184), false, "next", true, next, false}));

TEST_F(MusicViewRender, CardControlsTraceTheSymbolPressedUnderTheTestVariable)
{
    music.loadPreview(true);
    ASSERT_TRUE(showMusic("LockScreenMusicView.qml", QSizeF(440, 184), music));
    qputenv("TESMAR_PELDA_LOCK_MUSIC_TEST", "1");
    testing::internal::CaptureStderr();
    click(QStringLiteral("playPause"));
    click(QStringLiteral("next"));
    const std::string trace = testing::internal::GetCapturedStderr();
    qunsetenv("TESMAR_PELDA_LOCK_MUSIC_TEST");
    EXPECT_EQ(trace, "[lock-music-test] control pressed: play.fill\n[lock-music-test] control pressed: forward.fill\n");
}

struct PillCase
{
    const char *name;
    bool hovering;
    bool discreet;
    bool paused;
    QStringList symbols;
    bool waveform;
    bool scrubBar;
};

void PrintTo(const PillCase &pillCase, std::ostream *out)
{
    *out << pillCase.name;
}

class CollapsedPillLooks : public MusicViewRender, public ::testing::WithParamInterface<PillCase>
{
};

TEST_P(CollapsedPillLooks, ShowTheirParts)
{
    const PillCase &given = GetParam();
    music.loadPreview(given.paused);
    ASSERT_TRUE(show("CollapsedNowPlaying.qml",
                     {{QStringLiteral("music"), QVariant::fromValue(&music)},
                      {QStringLiteral("notchGap"), 200},
                      {QStringLiteral("hovering"), given.hovering},
                      {QStringLiteral("discreet"), given.discreet}},
                     QSizeF(given.hovering ? 408 : 320, 37)));
    EXPECT_EQ(shownSymbols(*view), given.symbols);
    EXPECT_EQ(shownNamed(*view, QStringLiteral("waveform")) != nullptr, given.waveform);
    EXPECT_EQ(shownNamed(*view, QStringLiteral("scrubBar")) != nullptr, given.scrubBar);
    keepShot(window, QStringLiteral("CollapsedNowPlaying-") + QLatin1String(given.name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollapsedPillLooks,
    ::testing::Values(PillCase{"Playing", false, false, false, {}, true, false},
                      PillCase{"Paused", false, false, true, {"pause.fill"}, false, false},
                      PillCase{"Hovering", true, false, true, {"backward.fill", "play.fill", "forward.fill"}, false, true},
                      PillCase{"Discreet", false, true, false, {"eye.slash.fill"}, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct WaveformCase
{
    bool moving;
    QList<double> heights;
};

class WaveformHeights : public MusicViewRender, public ::testing::WithParamInterface<WaveformCase>
{
};

// A new waveform starts from its low heights (read as it is made, before any frame moves it); one
// that stands still shows the high ones.
TEST_P(WaveformHeights, AsItComes)
{
    ASSERT_TRUE(create("Waveform.qml",
                       {{QStringLiteral("low"), QVariantList{5, 12, 7, 13}},
                        {QStringLiteral("high"), QVariantList{12, 6, 14, 6}},
                        {QStringLiteral("moving"), GetParam().moving}},
                       QSizeF(20, 14)));
    QList<double> heights;
    for (QQuickItem *item : visibleItems(*view)) {
        if (item->objectName() == QLatin1String("bar"))
            heights.append(item->height());
    }
    EXPECT_EQ(heights, GetParam().heights);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveformHeights,
                         ::testing::Values(WaveformCase{true, {5, 12, 7, 13}}, WaveformCase{false, {12, 6, 14, 6}}));

struct CardCase
{
    const char *name;
    const char *fields;
    bool preview;
};

class LockScreenCardShots : public MusicViewRender, public ::testing::WithParamInterface<CardCase>
{
};

TEST_P(LockScreenCardShots, DrawAt440By184)
{
    if (GetParam().preview)
        music.loadPreview(false);
    else
        report(GetParam().fields);
    ASSERT_TRUE(showMusic("LockScreenMusicView.qml", QSizeF(440, 184), music));
    QQuickItem *title = shownNamed(*view, QStringLiteral("title"));
    ASSERT_TRUE(title);
    // The title stays on one line, cut at the end, inside the card.
    EXPECT_LE(title->mapRectToScene(title->boundingRect()).right(), 440 - 22);
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    keepShot(window, QStringLiteral("LockScreenMusicView-") + QLatin1String(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockScreenCardShots,
    ::testing::Values(CardCase{"Preview", "", true},
                      CardCase{"WithoutArtwork", R"("title":"Chega de Saudade","artist":"João Gilberto","playing":false,"duration":120)", false},
                      CardCase{"LongTitle", R"("title":"Um título tão comprido que não cabe numa linha só do cartão","artist":"","playing":true,"duration":3725,"elapsedTime":400)", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MusicViewRender, LongCardTitleIsCut)
{
    report(R"("title":"Um título tão comprido que não cabe numa linha só do cartão","playing":true,"duration":200)");
    ASSERT_TRUE(showMusic("LockScreenMusicView.qml", QSizeF(440, 184), music));
    QQuickItem *title = shownNamed(*view, QStringLiteral("title"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->property("truncated").toBool());
    EXPECT_TRUE(shownTexts(*view).contains(QStringLiteral("Artista desconhecido")));
}

} // namespace
