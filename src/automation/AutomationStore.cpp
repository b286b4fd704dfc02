#include "automation/AutomationStore.h"

#include "infra/UserDefaults.h"
#include "infra/ValueConversion.h"

namespace rv {

bool AutomationStore::storedSwitch(const UserDefaults &defaults, const char *key, bool fallback)
{
    return conversion::toBool(defaults.value(QLatin1String(key))).value_or(fallback);
}

AutomationStore::AutomationStore(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(&defaults)
    , m_hideSensitiveClips(storedSwitch(defaults, hideSensitiveKey, true))
    , m_autoOCRScreenshots(storedSwitch(defaults, ocrShotsKey, false))
    , m_pdfDownloadsToPelda(storedSwitch(defaults, pdfPeldaKey, false))
    , m_captureCrashes(storedSwitch(defaults, captureCrashesKey, true))
    , m_micIndicator(storedSwitch(defaults, micIndicatorKey, true))
    , m_jexAnnouncements(storedSwitch(defaults, jexAnnouncementsKey, true))
{
}

void AutomationStore::save()
{
    m_defaults->setValue(QLatin1String(hideSensitiveKey), m_hideSensitiveClips);
    m_defaults->setValue(QLatin1String(ocrShotsKey), m_autoOCRScreenshots);
    m_defaults->setValue(QLatin1String(pdfPeldaKey), m_pdfDownloadsToPelda);
    m_defaults->setValue(QLatin1String(captureCrashesKey), m_captureCrashes);
    m_defaults->setValue(QLatin1String(micIndicatorKey), m_micIndicator);
    m_defaults->setValue(QLatin1String(jexAnnouncementsKey), m_jexAnnouncements);
}

#define RV_AUTOMATION_SETTER(setter, member, signal) \
    void AutomationStore::setter(bool on)            \
    {                                                \
        if (member == on)                            \
            return;                                  \
        member = on;                                 \
        Q_EMIT signal(on);                           \
        save();                                      \
    }

RV_AUTOMATION_SETTER(setHideSensitiveClips, m_hideSensitiveClips, hideSensitiveClipsChanged)
RV_AUTOMATION_SETTER(setAutoOCRScreenshots, m_autoOCRScreenshots, autoOCRScreenshotsChanged)
RV_AUTOMATION_SETTER(setPdfDownloadsToPelda, m_pdfDownloadsToPelda, pdfDownloadsToPeldaChanged)
RV_AUTOMATION_SETTER(setCaptureCrashes, m_captureCrashes, captureCrashesChanged)
RV_AUTOMATION_SETTER(setMicIndicator, m_micIndicator, micIndicatorChanged)
RV_AUTOMATION_SETTER(setJexAnnouncements, m_jexAnnouncements, jexAnnouncementsChanged)

#undef RV_AUTOMATION_SETTER

} // namespace rv
