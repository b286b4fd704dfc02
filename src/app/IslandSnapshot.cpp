#include "app/IslandSnapshot.h"

#include "agenda/AgendaModel.h"
#include "agent/AgentInbox.h"
#include "call/CallWatcher.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/PasteStack.h"
#include "clipboard/SnippetStore.h"
#include "focus/FocusModel.h"
#include "infra/AppPaths.h"
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"
#include "music/MusicController.h"
#include "notch/IslandModel.h"
#include "notch/NotchController.h"
#include "notes/NotesStore.h"
#include "notes/PasswordOwnerAuthentication.h"
#include "ui/OnboardingStyle.h"
#include "platform/Pasteboard.h"
#include "ports/PortsModel.h"
#include "screenshots/ScreenshotsStore.h"
#include "ui/Theme.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QUuid>

namespace rv {

namespace {

// The collapsed island of a screen nobody has measured.
constexpr QSizeF unmeasuredNotch{185, 32};
constexpr double sceneTopInset = 32;
constexpr QSize heroSize{1200, 720};
constexpr int frameWidth = 780;

QString freshPeldaFolder()
{
    return paths::privateRuntimeFolder() + QStringLiteral("/pelda-snapshot-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// SNAP_AGENT_QUEUE: a whole decimal number; anything else (blanks, signs, words) waits for none.
qint64 waitingNotices(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    bool ok = false;
    const qint64 waiting = digits.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
    return ok ? waiting : 0;
}

// The notices SNAP_TOAST names, the copied notice for any other value.
IslandToast sampleToast(const QString &kind)
{
    if (kind == QLatin1String("shelved")) {
        const PeldaDropResult drop{QUuid::createUuid(), 3, 0};
        return {QStringLiteral("tray.and.arrow.down.fill"), drop.toastText(), OnboardingStyle::mint(),
                IslandToast::Tap::None, drop};
    }
    if (kind == QLatin1String("captured"))
        return {QStringLiteral("camera.viewfinder"), L10n::t(QStringLiteral("Captura")), Theme::magenta(),
                IslandToast::Tap::None, std::nullopt};
    if (kind == QLatin1String("note"))
        return {QStringLiteral("note.text"), L10n::t(QStringLiteral("Nota criada")), Theme::violet(),
                IslandToast::Tap::None, std::nullopt};
    return {QStringLiteral("checkmark"), L10n::t(QStringLiteral("Copiado")), Theme::cyan(), IslandToast::Tap::Clipboard,
            std::nullopt};
}

} // namespace

IslandSnapshot::IslandSnapshot(QQmlEngine &engine, const QProcessEnvironment &environment, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_peldaFolder(freshPeldaFolder())
    , m_authentication(std::make_unique<PasswordOwnerAuthentication>(engine))
    , m_stores({UserDefaults::standard(), Scheduler::system(), Pasteboard::system(), *m_authentication,
                PeldaStore::Options{m_peldaFolder, std::nullopt}})
    , m_model(std::make_unique<IslandModel>(m_stores.forModel(), unmeasuredNotch, NotchController::expandedSize))
{
    fillSamples(environment);
}

IslandSnapshot::~IslandSnapshot()
{
    QDir(m_peldaFolder).removeRecursively();
}

// The steps run in this order, and a later one overrides what an earlier one set.
void IslandSnapshot::fillSamples(const QProcessEnvironment &environment)
{
    const auto present = [&](const char *name) { return environment.contains(QLatin1String(name)); };
    const auto value = [&](const char *name) { return environment.value(QLatin1String(name)); };
    const QString mode = value("SNAP_MODE");
    IslandModel &island = *m_model;

    island.setTopInset(sceneTopInset);
    island.setExpanded(true);
    island.setSection(IslandSection::Home);

    if (mode != QLatin1String("empty")) {
        m_stores.music->loadPreview(false);
        m_stores.agenda->loadPreview();
        m_stores.ports->loadPreview();
    }

    if (const std::optional<IslandSection> section = islandSection::fromRawValue(value("SNAP_SECTION")))
        island.setSection(*section);
    switch (island.section()) {
    case IslandSection::Pelda:
        m_stores.pelda->loadPreview();
        break;
    case IslandSection::Notes:
        m_stores.notes->loadPreview();
        break;
    case IslandSection::Clipboard:
        m_stores.clipboard->loadPreview();
        m_stores.snippets->loadPreview();
        for (const char *text : {"git rebase -i HEAD~3", "ops@example.com", "https://status.example.org/deploys"})
            m_stores.pasteStack->push(QString::fromLatin1(text));
        break;
    case IslandSection::Screenshots:
        m_stores.screenshots->loadPreview();
        break;
    case IslandSection::Search:
        m_stores.clipboard->loadPreview();
        m_stores.notes->loadPreview();
        island.searchSeed = QStringLiteral("git");
        break;
    default:
        break;
    }

    if (mode == QLatin1String("focus")) {
        island.setExpanded(false);
        m_stores.focus->loadPreview();
        m_stores.focus->start();
    }
    if (present("SNAP_HOVER")) {
        island.setExpanded(false);
        island.setHovering(true);
    }
    if (present("SNAP_DISCREET"))
        island.setDiscreet(true);
    if (present("SNAP_STACK")) {
        island.setExpanded(false);
        m_stores.music->loadPreview(false);
        m_stores.focus->loadPreview();
        m_stores.focus->start();
        m_stores.agenda->loadPreviewImminent();
    }
    if (island.section() == IslandSection::Focus)
        m_stores.focus->loadPreview();
    if (present("SNAP_MUSIC_DOWN"))
        m_stores.music->setUnavailable(true);

    if (mode == QLatin1String("hover")) {
        island.setExpanded(false);
        island.setHovering(true);
    } else if (mode == QLatin1String("toast")) {
        island.setExpanded(false);
        island.setToast(sampleToast(value("SNAP_TOAST")));
    } else if (mode == QLatin1String("agenda")) {
        island.setExpanded(false);
        m_stores.agenda->loadPreviewImminent();
    } else if (mode == QLatin1String("agent")) {
        island.setExpanded(false);
        m_stores.agent->loadPreview(waitingNotices(value("SNAP_AGENT_QUEUE")), value("SNAP_AGENT_VARIANT"));
    }

    if (mode == QLatin1String("call") || present("SNAP_CALL")) {
        m_stores.call->loadPreview(present("SNAP_CALL_MUTED"), true);
        if (mode == QLatin1String("call"))
            island.setExpanded(false);
    }
    if (const std::optional<LiveKind> kind = liveKind::fromRawValue(value("SNAP_LIVE")))
        island.setLiveFocusKind(kind);
    if (present("SNAP_PAUSED")) {
        m_stores.focus->pause();
        m_stores.music->loadPreview(true);
    }
    if (present("SNAP_PINNED"))
        island.setPinned(true);

    m_hero = mode == QLatin1String("hero");
    if (m_hero) {
        island.setExpanded(true);
        island.setSection(IslandSection::Home);
    }
    m_clear = !m_hero && present("SNAP_ALPHA");
}

QSize IslandSnapshot::islandFrame() const
{
    return {frameWidth, int(std::max(m_model->topInset() + 400, 320.0))};
}

QSize IslandSnapshot::size() const
{
    return m_hero ? heroSize : islandFrame();
}

QColor IslandSnapshot::background() const
{
    if (m_hero)
        return Qt::black;
    return m_clear ? QColor(Qt::transparent) : QColor::fromRgbF(0.16, 0.16, 0.16);
}

QQuickItem *IslandSnapshot::createRoot(QQuickItem *parent)
{
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/RodudoVirer/app/IslandSnapshotScene.qml")));
    // Creating from a component in error crashes in Qt 6.4.
    if (component.isError()) {
        qWarning("[snapshot] the island scene did not load: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    QObject *made = component.createWithInitialProperties({
        {QStringLiteral("model"), QVariant::fromValue(m_model.get())},
        {QStringLiteral("hero"), m_hero},
        {QStringLiteral("backdrop"), background()},
        {QStringLiteral("islandFrame"), islandFrame()},
    });
    auto *root = qobject_cast<QQuickItem *>(made);
    if (!root) {
        delete made;
        qWarning("[snapshot] the island scene did not load: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    root->setSize(size());
    root->setParent(parent);
    root->setParentItem(parent);
    return root;
}

} // namespace rv
