/*
 * Checks the small interactive notch of the welcome page as a plain model, without drawing it.
 * Pointer, click, chip and window events move three pieces of state: the chosen feature, whether
 * the notch is expanded and whether the pointer hovers. The layers, chips and texts read from the
 * model follow from that state together with the display settings and the language. Most cases are
 * table rows, each played on a fresh model, so no row depends on another.
 */
#include "onboarding/WelcomePlaygroundModel.h"

#include "notch/InLanguage.h"
#include "ui/OnboardingStyle.h"

#include <QPointF>
#include <QSignalSpy>
#include <QVariantMap>
#include <functional>
#include <gtest/gtest.h>

using namespace rv;

namespace {

using Event = std::function<void(WelcomePlaygroundModel &)>;

// Events are kept as functions so that a table row can list the steps leading up to a state as
// well as the one under test.
const Event click = [](WelcomePlaygroundModel &model) { model.clickNotch(); };
const Event enter = [](WelcomePlaygroundModel &model) { model.pointerEntered(); };
const Event leave = [](WelcomePlaygroundModel &model) { model.pointerLeft(); };
const Event hide = [](WelcomePlaygroundModel &model) { model.cardHidden(); };
const Event deactivate = [](WelcomePlaygroundModel &model) { model.setWindowActive(false); };
const Event activate = [](WelcomePlaygroundModel &model) { model.setWindowActive(true); };

// The returned function keeps the pointer and not a copy of the text, so `id` must outlive it; the
// string literals in the table do.
Event chip(const char *id)
{
    return [id](WelcomePlaygroundModel &model) { model.chooseFeature(QString::fromLatin1(id)); };
}

// The events in `before` only set the scene. `event` is the one observed, and the fields after it
// give the state it must leave behind. `changes` tells whether the model must announce something,
// which is not the same as whether those three values differ.
struct InteractionCase
{
    const char *name;
    std::vector<Event> before;
    Event event;
    const char *feature;
    bool expanded;
    bool hovering;
    bool changes;
};

// googletest calls this to show the parameter; without it a failing row would be printed as raw
// bytes.
void PrintTo(const InteractionCase &c, std::ostream *out)
{
    *out << c.name;
}

class PlaygroundInteraction : public ::testing::TestWithParam<InteractionCase>
{
};

TEST_P(PlaygroundInteraction, MovesTheStateAsTheTableSays)
{
    const InteractionCase &c = GetParam();
    WelcomePlaygroundModel model;
    for (const Event &event : c.before)
        event(model);
    // The spy is attached after the preparatory events, so only signals caused by the event under
    // test are counted.
    QSignalSpy changes(&model, &WelcomePlaygroundModel::changed);
    c.event(model);
    EXPECT_EQ(model.feature(), QLatin1String(c.feature));
    EXPECT_EQ(model.expanded(), c.expanded);
    EXPECT_EQ(model.hovering(), c.hovering);
    // Compares whether there was a signal, not how many, so an event may announce itself more than
    // once.
    EXPECT_EQ(changes.count() > 0, c.changes);
}

// To trace one row: chip("search") expands the notch on that feature, then the click collapses it,
// leaving "search", false, false and a signal. The unknown chip "notes" leaves the initial "pelda"
// and collapsed state with no signal. In "ActiveAgainLeavesHoveringOff" the hover is already off
// before the window becomes active, so the three values stay put, yet a signal is still due
// because other outputs depend on the window being active.
INSTANTIATE_TEST_SUITE_P(
    Events, PlaygroundInteraction,
    ::testing::Values(
        InteractionCase{"ClickExpandsTheCollapsedNotch", {}, click, "pelda", true, false, true},
        InteractionCase{"ClickOnTheExpandedNotchCollapsesAndKeepsTheFeature", {chip("search")}, click, "search", false,
                        false, true},
        InteractionCase{"SelectedChipExpandsACollapsedNotch", {}, chip("pelda"), "pelda", true, false, true},
        InteractionCase{"SelectedChipChangesNothingWhenExpanded", {click}, chip("pelda"), "pelda", true, false, false},
        InteractionCase{"OtherChipSwapsTheMiniature", {chip("search")}, chip("focus"), "focus", true, false, true},
        InteractionCase{"ChipAfterCollapsingExpandsAgain", {chip("focus"), click}, chip("focus"), "focus", true, false,
                        true},
        InteractionCase{"UnknownChipIsIgnored", {}, chip("notes"), "pelda", false, false, false},
        InteractionCase{"PointerEnters", {}, enter, "pelda", false, true, true},
        InteractionCase{"PointerLeaves", {enter}, leave, "pelda", false, false, true},
        InteractionCase{"InactiveWindowClearsHovering", {enter}, deactivate, "pelda", false, false, true},
        InteractionCase{"ActiveAgainLeavesHoveringOff", {enter, deactivate}, activate, "pelda", false, false, true},
        InteractionCase{"HiddenCardClearsHovering", {chip("search"), enter}, hide, "search", true, false, true},
        InteractionCase{"HoverKeepsTheNotchAsItIs", {chip("search")}, enter, "search", true, true, true}),
    [](const auto &info) { return std::string(info.param.name); });

class PlaygroundStageScale : public ::testing::TestWithParam<std::pair<double, double>>
{
};

TEST_P(PlaygroundStageScale, ShrinksToTheColumnButNeverGrows)
{
    EXPECT_DOUBLE_EQ(WelcomePlaygroundModel::stageScale(GetParam().first), GetParam().second);
}

// The drawing is 360 wide at full size: 270 / 360 gives 0.75 and 180 / 360 gives 0.5. From 360
// upwards the scale stays at 1, so 500 does not enlarge it, and a width of 0 gives 0.
INSTANTIATE_TEST_SUITE_P(Widths, PlaygroundStageScale,
                         ::testing::Values(std::pair{270.0, 0.75}, std::pair{500.0, 1.0}, std::pair{360.0, 1.0},
                                           std::pair{180.0, 0.5}, std::pair{0.0, 0.0}));

// An unknown name gives an empty map, whose numbers read as 0. A check that expects 0 therefore
// says nothing about whether the layer exists.
QVariantMap layer(const WelcomePlaygroundModel &model, const char *name)
{
    return model.layers().value(QString::fromLatin1(name)).toMap();
}

// Satellites are told apart only by their place in the list, so their order is part of what these
// tests fix. `index` must lie within the list.
QVariantMap satellite(const WelcomePlaygroundModel &model, int index)
{
    return model.layers().value(QStringLiteral("satellites")).toList().at(index).toMap();
}

QPointF at(const QVariantMap &layer)
{
    return {layer.value(QStringLiteral("x")).toDouble(), layer.value(QStringLiteral("y")).toDouble()};
}

// Compares positions before and after one click. The notch grows from 168 by 100 to 204 by 120
// while its own position stays at (0, -8). The satellites give way: the first moves up by 13, the
// second up by 10 and the third left by 7.
TEST(PlaygroundLayers, ExpandingGrowsTheNotchAndMovesSatellitesAndStar)
{
    WelcomePlaygroundModel model;
    const QVariantMap notch = layer(model, "notch");
    EXPECT_EQ(notch.value(QStringLiteral("width")).toDouble(), 168);
    EXPECT_EQ(notch.value(QStringLiteral("height")).toDouble(), 100);
    EXPECT_EQ(at(notch), QPointF(0, -8));
    EXPECT_EQ(at(satellite(model, 0)), QPointF(-119, -61));
    EXPECT_EQ(at(satellite(model, 1)), QPointF(117, -37));
    EXPECT_EQ(at(satellite(model, 2)), QPointF(-94, 76));
    EXPECT_EQ(layer(model, "star").value(QStringLiteral("rotation")).toDouble(), 0);
    EXPECT_EQ(model.notchContent(), QStringLiteral("mascot"));

    model.clickNotch();
    // The map read earlier is a copy from before the click, so the layer has to be fetched again
    // to see the new size.
    const QVariantMap expanded = layer(model, "notch");
    EXPECT_EQ(expanded.value(QStringLiteral("width")).toDouble(), 204);
    EXPECT_EQ(expanded.value(QStringLiteral("height")).toDouble(), 120);
    EXPECT_EQ(at(expanded), QPointF(0, -8));
    EXPECT_EQ(at(satellite(model, 0)), QPointF(-119, -74));
    EXPECT_EQ(at(satellite(model, 1)), QPointF(117, -47));
    EXPECT_EQ(at(satellite(model, 2)), QPointF(-101, 76));
    EXPECT_EQ(layer(model, "star").value(QStringLiteral("rotation")).toDouble(), 30);
    // Collapsed, the notch holds the mascot; expanded, its content is named by the chosen feature,
    // here still the initial one.
    EXPECT_EQ(model.notchContent(), QStringLiteral("pelda"));
    EXPECT_EQ(at(layer(model, "hint")), QPointF(0, 111));
}

// A feature other than the initial one is chosen first. The first two satellites must still have
// their fixed lilac and mint, while the third is compared with the model's current accent.
TEST(PlaygroundLayers, SatellitesKeepTheirOwnColoursWhateverTheFeature)
{
    WelcomePlaygroundModel model;
    model.chooseFeature(QStringLiteral("focus"));
    EXPECT_EQ(satellite(model, 0).value(QStringLiteral("color")).value<QColor>(), OnboardingStyle::lilac());
    EXPECT_EQ(satellite(model, 1).value(QStringLiteral("color")).value<QColor>(), OnboardingStyle::mint());
    EXPECT_EQ(satellite(model, 2).value(QStringLiteral("color")).value<QColor>(), model.accent());
    EXPECT_EQ(satellite(model, 2).value(QStringLiteral("scale")).toDouble(), 0.82);
}

// The first four flags are inputs and the rest are expected results. Rows are filled by position,
// and neighbouring fields share a type, so a reordered field would still compile and quietly
// change the meaning of the rows.
struct SettingsCase
{
    const char *name;
    bool reduceMotion;
    bool reduceTransparency;
    bool increasedContrast;
    bool windowActive;
    // What follows from them, with the pointer on the expanded notch.
    bool springs;
    bool satellitesTilt;
    double hoverScale;
    bool glow;
    double shadowOpacity;
    double selectedChipBorder;
    bool mascotActive;
};

void PrintTo(const SettingsCase &c, std::ostream *out)
{
    *out << c.name;
}

class PlaygroundDisplaySettings : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P(PlaygroundDisplaySettings, ChangeTheDrawingAsTheTableSays)
{
    const SettingsCase &c = GetParam();
    WelcomePlaygroundModel model;
    model.setReduceMotion(c.reduceMotion);
    model.setReduceTransparency(c.reduceTransparency);
    model.setIncreasedContrast(c.increasedContrast);
    // Expands and hovers before the window state is applied, so that an inactive window also gets
    // the chance to clear the hover.
    model.clickNotch();
    model.pointerEntered();
    model.setWindowActive(c.windowActive);
    // The pointer is reported entering again: an inactive window cleared the hover.
    model.pointerEntered();

    EXPECT_EQ(model.springs(), c.springs);
    EXPECT_EQ(satellite(model, 0).value(QStringLiteral("rotation")).toDouble(), c.satellitesTilt ? -14 : 0);
    EXPECT_EQ(satellite(model, 1).value(QStringLiteral("rotation")).toDouble(), c.satellitesTilt ? 12 : 0);
    EXPECT_EQ(satellite(model, 2).value(QStringLiteral("rotation")).toDouble(), c.satellitesTilt ? -9 : 0);
    const QVariantMap notch = layer(model, "notch");
    EXPECT_DOUBLE_EQ(notch.value(QStringLiteral("scale")).toDouble(), c.hoverScale);
    // The same in all five rows, because the shadow's radius follows the hover and not the
    // settings. Reduced transparency hides the shadow through its opacity instead.
    EXPECT_EQ(notch.value(QStringLiteral("shadowRadius")).toDouble(), 26);
    EXPECT_DOUBLE_EQ(notch.value(QStringLiteral("shadowOpacity")).toDouble(), c.shadowOpacity);
    EXPECT_EQ(notch.value(QStringLiteral("mascotActive")).toBool(), c.mascotActive);
    EXPECT_EQ(model.mascotPerformance(), QStringLiteral("giggle"));
    EXPECT_EQ(layer(model, "glow").value(QStringLiteral("visible")).toBool(), c.glow);
    // The first chip belongs to the initially chosen feature. That it is selected is asserted
    // first, since the expected border strength holds only for the selected chip.
    const QVariantMap selected = model.chips().at(0).toMap();
    ASSERT_TRUE(selected.value(QStringLiteral("selected")).toBool());
    // QColor keeps alpha as an integer, so 0.3 does not come back exactly; the tolerance absorbs
    // the rounding.
    EXPECT_NEAR(selected.value(QStringLiteral("border")).value<QColor>().alphaF(), c.selectedChipBorder, 0.002);
    EXPECT_EQ(model.chips().at(1).toMap().value(QStringLiteral("border")).value<QColor>().alphaF(), 0);
}

// Each row after the first flips one setting, so its differences from "Standard" show what that
// setting controls. Reduced motion stops springs, tilt and hover growth. Reduced transparency
// removes glow and shadow. Increased contrast removes the glow and lifts the border from 0.3 to
// 0.85, but keeps the shadow. An inactive window stops springs and mascot, while tilt and hover
// growth stay.
INSTANTIATE_TEST_SUITE_P(
    Settings, PlaygroundDisplaySettings,
    ::testing::Values(SettingsCase{"Standard", false, false, false, true, true, true, 1.035, true, 0.18, 0.3, true},
                      SettingsCase{"ReduceMotion", true, false, false, true, false, false, 1.0, true, 0.18, 0.3, true},
                      SettingsCase{"ReduceTransparency", false, true, false, true, true, true, 1.035, false, 0.0, 0.3,
                                   true},
                      SettingsCase{"IncreasedContrast", false, false, true, true, true, true, 1.035, false, 0.18, 0.85,
                                   true},
                      SettingsCase{"InactiveWindow", false, false, false, false, false, true, 1.035, true, 0.18, 0.3,
                                   false}),
    [](const auto &info) { return std::string(info.param.name); });

// Nothing is clicked here, so the hover is shown to work on the collapsed notch as well: the
// shadow radius goes from 18 to 26 and the mascot from "hello" to "giggle".
TEST(PlaygroundHover, RestingPointerGrowsTheShadowAndMakesTheMascotGiggle)
{
    WelcomePlaygroundModel model;
    EXPECT_EQ(layer(model, "notch").value(QStringLiteral("shadowRadius")).toDouble(), 18);
    EXPECT_EQ(layer(model, "notch").value(QStringLiteral("scale")).toDouble(), 1);
    EXPECT_EQ(model.mascotPerformance(), QStringLiteral("hello"));
    model.pointerEntered();
    EXPECT_EQ(layer(model, "notch").value(QStringLiteral("shadowRadius")).toDouble(), 26);
    EXPECT_EQ(model.mascotPerformance(), QStringLiteral("giggle"));
}

// The words expected in one language, as UTF-8. The hint has a text of its own for the collapsed
// notch and one for each of the three features.
struct TextCase
{
    const char *language;
    const char *header;
    const char *firstChipRead;
    const char *collapsedHint;
    const char *peldaHint;
    const char *searchHint;
    const char *focusHint;
    const char *focusCaption;
    const char *expandRead;
    const char *collapseRead;
};

void PrintTo(const TextCase &c, std::ostream *out)
{
    *out << c.language;
}

class PlaygroundTexts : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(PlaygroundTexts, FollowTheLanguageAndShowLinuxKeys)
{
    const TextCase &c = GetParam();
    const test::InLanguage language(c.language);
    WelcomePlaygroundModel model;
    EXPECT_EQ(model.header(), QString::fromUtf8(c.header));
    EXPECT_EQ(model.chips().at(0).toMap().value(QStringLiteral("accessibleName")).toString(),
              QString::fromUtf8(c.firstChipRead));
    EXPECT_EQ(model.hint(), QString::fromUtf8(c.collapsedHint));
    EXPECT_FALSE(model.hintMonospaced());
    EXPECT_EQ(model.notchAccessibleName(), QString::fromUtf8(c.expandRead));

    // Choosing the feature that is already selected still expands the collapsed notch. That swaps
    // the greeting for the feature's hint in a monospaced face, and the accessible name from
    // expanding to collapsing.
    model.chooseFeature(QStringLiteral("pelda"));
    EXPECT_EQ(model.hint(), QString::fromUtf8(c.peldaHint));
    EXPECT_TRUE(model.hintMonospaced());
    EXPECT_EQ(model.notchAccessibleName(), QString::fromUtf8(c.collapseRead));

    model.chooseFeature(QStringLiteral("search"));
    EXPECT_EQ(model.hint(), QString::fromUtf8(c.searchHint));
    model.chooseFeature(QStringLiteral("focus"));
    EXPECT_EQ(model.hint(), QString::fromUtf8(c.focusHint));
    EXPECT_EQ(model.captionTitle(), QString::fromUtf8(c.focusCaption));
    EXPECT_EQ(model.accent(), QColor::fromRgbF(1.0f, 0.76f, 0.55f));
}

// Key names are translated along with the rest: the search hint reads "Alt+Espaço" in Portuguese
// and "Alt+Space" in English, while "Alt+Shift+S" is the same in both.
INSTANTIATE_TEST_SUITE_P(
    Languages, PlaygroundTexts,
    ::testing::Values(TextCase{"pt", "PEQUENA PRÉVIA. GRANDES POSSIBILIDADES.", "Explorar: Guardar",
                               "Pode tocar. Eu moro aqui.", "Alt+Shift+S", "Alt+Espaço", "Foco + pausa", "Entre no ritmo",
                               "Expandir prévia da ilha", "Recolher prévia da ilha"},
                      TextCase{"en", "LITTLE PREVIEW. BIG POSSIBILITIES.", "Explore: Keep", "Say hello. I live here.",
                               "Alt+Shift+S", "Alt+Space", "Focus + break", "Find your rhythm",
                               "Expand the island preview", "Collapse the island preview"}),
    [](const auto &info) { return std::string(info.param.language); });

// Shares its suite name with the parameterised tests above, which run under the "Languages/"
// prefix. Here the language changes while a model is alive, which those tests do not cover.
TEST(PlaygroundTexts, ShowTheNewLanguageAtOnce)
{
    const test::InLanguage portuguese("pt");
    WelcomePlaygroundModel model;
    ASSERT_EQ(model.captionTitle(), QStringLiteral("Arquivos à mão"));
    QSignalSpy changes(&model, &WelcomePlaygroundModel::changed);
    // Creating this object switches the language. The model must announce it without being
    // touched, because a view bound to its texts reads them again only after a signal.
    const test::InLanguage english("en");
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(model.captionTitle(), QStringLiteral("Keep your files close"));
}

} // namespace
