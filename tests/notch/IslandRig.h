#pragma once
#include "notch/IslandModel.h"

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
#include "notes/NotesRig.h"
#include "notes/NotesStore.h"
#include "pelda/PeldaStore.h"
#include "platform/SiblingAppWatch.h"
#include "platform/SleepWatch.h"
#include "platform/SystemSounds.h"
#include "ports/PortsModel.h"
#include "screenshots/FakeScreenshots.h"
#include "screenshots/ScreenshotsStore.h"
#include "storage/KeyStores.h"
#include "support/FakePasteboard.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QThreadPool>

namespace rv::test {

class SilentSounds final : public SystemSounds
{
public:
    void play(const QString &) override {}
};

// "wide notice" measures 400; any other text 7 per character.
inline double measure(const QString &text)
{
    return text == QLatin1String("wide notice") ? 400.0 : 7.0 * double(text.size());
}

// The island over the real live-activity models, each fed through its own test seams so that a
// test can put it into an active state with its preview data. The notch is 200 x 32 under a
// 37-point top band.
struct IslandRig
{
    IslandRig() { model.setTopInset(37); }
    // A picture still decoding on the thread pool opens it with this rig's key store: it finishes
    // before the key store goes.
    ~IslandRig() { QThreadPool::globalInstance()->waitForDone(); }
    // Measuring the island's texts with `measurer` instead.
    explicit IslandRig(TextMeasurer measurer)
        : model{stores(), QSizeF(200, 32), QSizeF(540, 240), scheduler, std::move(measurer)}
    {
        model.setTopInset(37);
    }

    IslandModel::Stores stores()
    {
        return {pelda, clipboard, snippets, pasteStack, notes, screenshots, focus, automation, music, agenda, ports, call,
                agent};
    }

    void playMusic() { music.loadPreview(false); }
    void startCall(bool muted = false, bool camera = false) { call.loadPreview(muted, camera); }
    void showNotice() { agent.loadPreview(1); }

    TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    ManualScheduler scheduler;

    // The music's commands reach the fake runner.
    FakeHelperRunner runner;
    MusicController music{QStringLiteral("/opt/rv/rodudovirer-nowplaying"), runner, scheduler,
                          folder.file(QStringLiteral("nowplaying.pid"))};
    FakeAudioInput audio;
    FakeCameraInput camera;
    ManualCallQueue queue;
    CallWatcher call{CallDevices{audio, camera, queue, {}}, defaults, scheduler};
    SilentSounds sounds;
    PrefsStore hapticsPrefs{QStringLiteral("rodudovirer"), defaults};
    FocusModel focus{folder.file(QStringLiteral("RodudoVirer")), sounds, hapticsPrefs, scheduler, QTimeZone::utc()};
    AgendaModel agenda{CalendarSource(folder.file(QStringLiteral("Calendars")), folder.file(QStringLiteral("evolution"))),
                       scheduler, QTimeZone::utc()};
    QDBusConnection offline{QStringLiteral("rv-offline")};
    platform::SiblingAppWatch jexWatch{QStringLiteral("app.tesmar.jex"), offline};
    platform::SleepWatch sleep{offline};
    // The links the Jex notices' actions open.
    QList<QUrl> agentLinks;
    AgentInbox agent{defaults, scheduler, jexWatch, sleep, folder.file(QStringLiteral("pelda-jex.sock")),
                     [this](const QUrl &link) { agentLinks.append(link); }};
    PortsModel ports{scheduler, PortsModel::Platform{}};
    PeldaStore pelda{defaults, scheduler, PeldaStore::Options{folder.file(QStringLiteral("Pelda")), std::nullopt}};
    FakeOwnerAuthentication authentication;
    std::unique_ptr<KeychainKeyStore> keys = keyStoreWithKey('k');
    // The notes arrive as `ensureLoaded` is called, unless a test holds them.
    HeldLoad notesLoad{false};
    NotesStore notes{authentication, scheduler, NoteVault(*keys), folder.file(QStringLiteral("Notes")),
                     NotesStore::Writer::atOnce(), nullptr, notesLoad.loader()};
    FakeTextRecognizer recognizer;
    std::unique_ptr<FakeScreenshotQuery> ownedQuery = std::make_unique<FakeScreenshotQuery>();
    FakeScreenshotQuery &screenshotQuery = *ownedQuery;
    ScreenshotsStore screenshots{std::move(ownedQuery), recognizer, scheduler,
                                 ScreenshotsStore::Options{folder.file(QStringLiteral("Screenshots")), {}}};
    FakePasteboard pasteboard;
    ClipboardStore clipboard{folder.file(QStringLiteral("Clipboard")), folder.file(QStringLiteral("private")), pasteboard,
                             *keys, scheduler, ClipboardStore::Options{true, false}};
    SnippetStore snippets{folder.file(QStringLiteral("Clipboard")), *keys, scheduler, SnippetStore::Options{}};
    PasteStack pasteStack;
    AutomationStore automation{defaults};
    IslandModel model{stores(), QSizeF(200, 32), QSizeF(540, 240), scheduler, measure};
};

} // namespace rv::test
