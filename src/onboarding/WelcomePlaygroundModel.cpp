/*
 * Describes the welcome step's interactive preview as data for the view: chips, layered shapes,
 * texts and spring values. Pointer, click and chip events change a small state (selected feature,
 * expanded, hovering), and the accessibility settings and window activity change the rest. The
 * getters compute their results from that state on each call. State changes and language switches
 * are announced through the one signal `changed`, so a single notification makes the view read
 * everything again.
 */
#include "onboarding/WelcomePlaygroundModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "ui/OnboardingStyle.h"
#include "ui/Theme.h"

#include <algorithm>

namespace rv {

namespace {

QVariantMap offset(double x, double y)
{
    return {{QStringLiteral("x"), x}, {QStringLiteral("y"), y}};
}

// Takes the map by value and returns the extended copy, which lets layers start from `offset` and
// add their fields in one expression. A field with an existing key replaces the old value.
QVariantMap with(QVariantMap map, std::initializer_list<std::pair<QString, QVariant>> fields)
{
    for (const auto &[key, value] : fields)
        map.insert(key, value);
    return map;
}

// Three tiles around the notch in the three features' colours, whatever feature is selected;
// they tilt unless motion is reduced and drift a little outwards while the notch is expanded.
QVariantList satellites(bool expanded, bool upright)
{
    // Each tile has a resting and an expanded position, both measured from the same origin as the
    // other layers. Expanding moves the document tile from (−119, −61) to (−119, −74), 13 points
    // up, and the clipboard tile from x −94 to −101, 7 points left.
    struct Tile
    {
        const char *symbol;
        QColor color;
        double rotation;
        double scale;
        double x, y, expandedX, expandedY;
    };
    const Tile tiles[] = {
        {"doc.fill", welcomeFeature::accent(WelcomeFeature::Pelda), -14, 1, -119, -61, -119, -74},
        {"note.text", welcomeFeature::accent(WelcomeFeature::Search), 12, 1, 117, -37, 117, -47},
        {"doc.on.clipboard.fill", welcomeFeature::accent(WelcomeFeature::Focus), -9, 0.82, -94, 76, -101, 76},
    };
    QVariantList list;
    for (const Tile &tile : tiles) {
        // `upright` removes the tilt alone; the position still follows `expanded`, so with reduced
        // motion the tiles change place but stay straight.
        list.append(with(offset(expanded ? tile.expandedX : tile.x, expanded ? tile.expandedY : tile.y),
                         {{QStringLiteral("symbol"), QString::fromLatin1(tile.symbol)},
                          {QStringLiteral("color"), tile.color},
                          {QStringLiteral("width"), 56},
                          {QStringLiteral("height"), 62},
                          {QStringLiteral("rotation"), upright ? 0.0 : tile.rotation},
                          {QStringLiteral("scale"), tile.scale}}));
    }
    return list;
}

} // namespace

WelcomePlaygroundModel::WelcomePlaygroundModel(QObject *parent)
    : QObject(parent)
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &WelcomePlaygroundModel::changed);
}

void WelcomePlaygroundModel::setFlag(bool &flag, bool on)
{
    // Without this check, repeated pointer events would make the view rebuild its chips and layers
    // for nothing.
    if (flag == on)
        return;
    flag = on;
    Q_EMIT changed();
}

void WelcomePlaygroundModel::setReduceMotion(bool on)
{
    setFlag(m_reduceMotion, on);
}

void WelcomePlaygroundModel::setReduceTransparency(bool on)
{
    setFlag(m_reduceTransparency, on);
}

void WelcomePlaygroundModel::setIncreasedContrast(bool on)
{
    setFlag(m_increasedContrast, on);
}

void WelcomePlaygroundModel::setWindowActive(bool active)
{
    // Not done through `setFlag`, because two fields may change here and both must be in place
    // before the one signal.
    if (m_windowActive == active)
        return;
    m_windowActive = active;
    // Going inactive, the window gets no more pointer news: the hover would stick.
    if (!active)
        m_hovering = false;
    Q_EMIT changed();
}

void WelcomePlaygroundModel::setHovering(bool on)
{
    setFlag(m_hovering, on);
}

QString WelcomePlaygroundModel::header() const
{
    return L10n::t(QStringLiteral("PEQUENA PRÉVIA. GRANDES POSSIBILIDADES."));
}

QVariantList WelcomePlaygroundModel::chips() const
{
    QVariantList list;
    for (WelcomeFeature feature : welcomeFeature::allCases()) {
        // The chip stays selected while the notch is collapsed, since `m_feature` outlives the
        // collapse.
        const bool selected = feature == m_feature;
        const QColor accent = welcomeFeature::accent(feature);
        const QString title = welcomeFeature::chipTitle(feature);
        // An unselected chip has a fully transparent border and fill instead of none, so the view
        // keeps a colour to ease from. Increased contrast raises the selected border from 0.3 to
        // 0.85.
        const double borderOpacity = selected ? (m_increasedContrast ? 0.85 : 0.3) : 0.0;
        list.append(QVariantMap{{QStringLiteral("id"), welcomeFeature::id(feature)},
                                {QStringLiteral("title"), title},
                                {QStringLiteral("symbol"), welcomeFeature::chipSymbol(feature)},
                                {QStringLiteral("accessibleName"), L10n::t(QStringLiteral("Explorar: %@"), title)},
                                {QStringLiteral("selected"), selected},
                                {QStringLiteral("foreground"), selected ? accent : OnboardingStyle::secondary()},
                                {QStringLiteral("fill"), Theme::withOpacity(accent, selected ? 0.12 : 0.0)},
                                {QStringLiteral("border"), Theme::withOpacity(accent, borderOpacity)}});
    }
    return list;
}

// Sizes and offsets in points on the 360 × 280 stage, y downwards. Opacities that go with the
// accent are given alone: the view mixes them into the accent as it eases from one to the next.
QVariantMap WelcomePlaygroundModel::layers() const
{
    // Either reduced transparency or increased contrast may affect the glow, so `Theme` decides
    // from both. The layer stays in the map with `visible` false, and the view can rely on the key
    // being there.
    const bool glows = Theme::showsAuroraGlows(m_reduceTransparency, m_increasedContrast);
    const QColor white(Qt::white);
    // The map is sorted by key, so the order written here says nothing about stacking: the view
    // must set that itself. In the notch, hovering widens the shadow radius from 18 to 26 even
    // with reduced motion, whereas the growth to 1.035 is dropped then. Reduced transparency hides
    // the shadow through its opacity, leaving radius and offset as they are.
    return {
        {QStringLiteral("glow"), with(offset(0, 0), {{QStringLiteral("visible"), glows},
                                                     {QStringLiteral("width"), 320},
                                                     {QStringLiteral("height"), 250},
                                                     {QStringLiteral("opacity"), 0.22},
                                                     {QStringLiteral("radius"), 145}})},
        {QStringLiteral("outerOrbit"), with(offset(0, 0), {{QStringLiteral("width"), 316},
                                                           {QStringLiteral("height"), 186},
                                                           {QStringLiteral("opacity"), 0.12},
                                                           {QStringLiteral("rotation"), -23}})},
        {QStringLiteral("dashedOrbit"), with(offset(0, 0), {{QStringLiteral("width"), 290},
                                                            {QStringLiteral("height"), 220},
                                                            {QStringLiteral("opacity"), 0.08},
                                                            {QStringLiteral("rotation"), 28},
                                                            {QStringLiteral("dash"), 3},
                                                            {QStringLiteral("gap"), 7}})},
        {QStringLiteral("satellites"), satellites(m_expanded, m_reduceMotion)},
        {QStringLiteral("star"), with(offset(126, 72), {{QStringLiteral("symbol"), QStringLiteral("sparkle")},
                                                        {QStringLiteral("size"), 22},
                                                        {QStringLiteral("rotation"), m_expanded ? 30 : 0}})},
        // The top half of a rounded rectangle: the screen's edge the notch hangs from, its top
        // level with the notch's (spanning y −59 to −23).
        {QStringLiteral("rimArc"), with(offset(0, -41), {{QStringLiteral("width"), 246},
                                                         {QStringLiteral("height"), 36},
                                                         {QStringLiteral("radius"), 14},
                                                         {QStringLiteral("color"), Theme::withOpacity(white, 0.17)}})},
        {QStringLiteral("notch"), with(offset(0, -8), {
             {QStringLiteral("width"), m_expanded ? 204 : 168},
             {QStringLiteral("height"), m_expanded ? 120 : 100},
             {QStringLiteral("topRadius"), 12},
             {QStringLiteral("bottomRadius"), 28},
             {QStringLiteral("strokeTop"), Theme::withOpacity(white, 0.08)},
             {QStringLiteral("strokeBottomOpacity"), 0.8},
             {QStringLiteral("shadowOpacity"), m_reduceTransparency ? 0.0 : 0.18},
             {QStringLiteral("shadowRadius"), m_hovering ? 26 : 18},
             {QStringLiteral("shadowOffsetY"), 10},
             {QStringLiteral("scale"), m_hovering && !m_reduceMotion ? 1.035 : 1.0},
             {QStringLiteral("mascotActive"), m_windowActive},
             {QStringLiteral("mascotWidth"), 96},
             {QStringLiteral("mascotHeight"), 82}})},
        {QStringLiteral("hint"), offset(0, 111)},
    };
}

QString WelcomePlaygroundModel::notchContent() const
{
    // Yields "mascot" while collapsed and otherwise the feature's id, such as "search". The view
    // picks the miniature by this text, so the ids in the feature table must not become "mascot".
    return m_expanded ? welcomeFeature::id(m_feature) : QStringLiteral("mascot");
}

QString WelcomePlaygroundModel::mascotPerformance() const
{
    return m_hovering ? QStringLiteral("giggle") : QStringLiteral("hello");
}

QString WelcomePlaygroundModel::notchAccessibleName() const
{
    // Names what a click will do, not the present state: an expanded notch offers to collapse.
    return L10n::t(m_expanded ? QStringLiteral("Recolher prévia da notch") : QStringLiteral("Expandir prévia da notch"));
}

QString WelcomePlaygroundModel::notchAccessibleHint() const
{
    return L10n::t(QStringLiteral("Esta é uma demonstração. Seus dados não são acessados."));
}

QString WelcomePlaygroundModel::hint() const
{
    // The feature's hint shows just while its miniature does; collapsed, the capsule invites the
    // user to touch the notch, whichever chip is selected.
    return m_expanded ? welcomeFeature::hint(m_feature) : L10n::t(QStringLiteral("Pode tocar. Eu moro aqui."));
}

QString WelcomePlaygroundModel::searchPlaceholder() const
{
    return L10n::t(QStringLiteral("Buscar em tudo…"));
}

double WelcomePlaygroundModel::springStiffness() const
{
    // Derived from the same `spring` as the damping below; the two are meant to be used as a pair.
    return springs::animationParameters(spring).spring;
}

double WelcomePlaygroundModel::springDamping() const
{
    return springs::animationParameters(spring).damping;
}

double WelcomePlaygroundModel::stageScale(double width)
{
    // Shrinks the stage to fit but does not enlarge it. For a stage 360 wide, 180 gives 0.5 and
    // 720 gives 1; a zero or negative width, as may occur before layout, gives 0.
    return std::clamp(width / stageWidth(), 0.0, 1.0);
}

void WelcomePlaygroundModel::pointerEntered()
{
    setHovering(true);
}

void WelcomePlaygroundModel::pointerLeft()
{
    setHovering(false);
}

void WelcomePlaygroundModel::clickNotch()
{
    // Flips the expansion and leaves `m_feature` alone, so opening the notch again shows the
    // feature chosen last.
    setFlag(m_expanded, !m_expanded);
}

void WelcomePlaygroundModel::chooseFeature(const QString &id)
{
    const std::optional<WelcomeFeature> feature = welcomeFeature::fromId(id);
    // An unknown id is ignored. Choosing the current feature again does nothing while expanded,
    // but opens the notch when it is collapsed.
    if (!feature || (*feature == m_feature && m_expanded))
        return;
    // Feature and expansion change together before the signal, so the view goes straight to the
    // new miniature without showing the mascot or the former feature in between.
    m_feature = *feature;
    m_expanded = true;
    Q_EMIT changed();
}

void WelcomePlaygroundModel::cardHidden()
{
    // A hidden card may get no leave event, so the hover is cleared here; otherwise it could come
    // back still enlarged and giggling. The expansion and the chosen feature are kept.
    setHovering(false);
}

} // namespace rv
