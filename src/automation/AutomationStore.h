#pragma once
#include <QObject>

namespace rv {

class UserDefaults;

// The six on/off automation switches. Read once at construction (a stored value that is not a
// Boolean counts as absent); any change writes all six back.
class AutomationStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hideSensitiveClips READ hideSensitiveClips WRITE setHideSensitiveClips NOTIFY hideSensitiveClipsChanged)
    Q_PROPERTY(bool autoOCRScreenshots READ autoOCRScreenshots WRITE setAutoOCRScreenshots NOTIFY autoOCRScreenshotsChanged)
    Q_PROPERTY(bool pdfDownloadsToPelda READ pdfDownloadsToPelda WRITE setPdfDownloadsToPelda NOTIFY pdfDownloadsToPeldaChanged)
    Q_PROPERTY(bool captureCrashes READ captureCrashes WRITE setCaptureCrashes NOTIFY captureCrashesChanged)
    Q_PROPERTY(bool micIndicator READ micIndicator WRITE setMicIndicator NOTIFY micIndicatorChanged)
    Q_PROPERTY(bool jexAnnouncements READ jexAnnouncements WRITE setJexAnnouncements NOTIFY jexAnnouncementsChanged)
public:
    static constexpr auto hideSensitiveKey = "rodudovirer.auto.hideSensitive";
    static constexpr auto ocrShotsKey = "rodudovirer.auto.ocrShots";
    static constexpr auto pdfPeldaKey = "rodudovirer.auto.pdfPelda";
    static constexpr auto captureCrashesKey = "rodudovirer.captureCrashes";
    static constexpr auto micIndicatorKey = "rodudovirer.auto.micIndicator";
    static constexpr auto jexAnnouncementsKey = "rodudovirer.auto.jexAnnouncements";

    explicit AutomationStore(UserDefaults &defaults, QObject *parent = nullptr);

    // A switch as stored, for readers that look at the preferences directly: a Boolean (or the
    // number 0 or 1) counts, anything else gives the fallback.
    static bool storedSwitch(const UserDefaults &defaults, const char *key, bool fallback);

    bool hideSensitiveClips() const { return m_hideSensitiveClips; }
    bool autoOCRScreenshots() const { return m_autoOCRScreenshots; }
    bool pdfDownloadsToPelda() const { return m_pdfDownloadsToPelda; }
    bool captureCrashes() const { return m_captureCrashes; }
    bool micIndicator() const { return m_micIndicator; }
    bool jexAnnouncements() const { return m_jexAnnouncements; }

    void setHideSensitiveClips(bool on);
    void setAutoOCRScreenshots(bool on);
    void setPdfDownloadsToPelda(bool on);
    void setCaptureCrashes(bool on);
    void setMicIndicator(bool on);
    void setJexAnnouncements(bool on);

Q_SIGNALS:
    void hideSensitiveClipsChanged(bool on);
    void autoOCRScreenshotsChanged(bool on);
    void pdfDownloadsToPeldaChanged(bool on);
    void captureCrashesChanged(bool on);
    void micIndicatorChanged(bool on);
    void jexAnnouncementsChanged(bool on);

private:
    void save();

    UserDefaults *m_defaults;
    bool m_hideSensitiveClips;
    bool m_autoOCRScreenshots;
    bool m_pdfDownloadsToPelda;
    bool m_captureCrashes;
    bool m_micIndicator;
    bool m_jexAnnouncements;
};

} // namespace rv
