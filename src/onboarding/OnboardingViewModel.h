#pragma once
#include "onboarding/TrustCenterViewModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace rv {

class A11ySettings;

// The introduction's frame, one per window: which of the two steps shows, the header's step
// markers, the footer's texts and its primary action, and when the content appears and moves.
class OnboardingViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the introduction's controller")
    // 0 is the welcome; every other value is the second step.
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(bool appeared READ appeared NOTIFY appearedChanged)
    Q_PROPERTY(rv::TrustCenterViewModel *trust READ trust CONSTANT)
    // Set by the window.
    Q_PROPERTY(bool windowActive READ windowActive WRITE setWindowActive NOTIFY motionChanged)
    // Springs run; without them a change takes effect at once.
    Q_PROPERTY(bool animates READ animates NOTIFY motionChanged)
    Q_PROPERTY(double springStiffness READ springStiffness CONSTANT)
    Q_PROPERTY(double springDamping READ springDamping CONSTANT)
    Q_PROPERTY(QString welcomeLabel READ welcomeLabel NOTIFY textsChanged)
    Q_PROPERTY(QString trustLabel READ trustLabel NOTIFY textsChanged)
    Q_PROPERTY(QString stepsAccessibleName READ stepsAccessibleName NOTIFY stepTextsChanged)
    // The footer: the welcome's note, or the back button on the second step.
    Q_PROPERTY(QString madeForText READ madeForText NOTIFY textsChanged)
    Q_PROPERTY(QString backText READ backText NOTIFY textsChanged)
    // Empty on the welcome step.
    Q_PROPERTY(QString hint READ hint NOTIFY stepTextsChanged)
    Q_PROPERTY(QString primaryText READ primaryText NOTIFY stepTextsChanged)
    // Nothing leaves or advances while a permission request waits for its answer.
    Q_PROPERTY(bool primaryEnabled READ primaryEnabled NOTIFY primaryEnabledChanged)

public:
    static constexpr double wideWidth = 800;
    // Header and footer take this much of the window's height from the scroll area.
    static constexpr double chromeHeight = 180;

    OnboardingViewModel(int step, TrustCenterViewModel *trust, A11ySettings &a11y, QObject *parent = nullptr);

    // "SNAP_ONBOARD_STEP": an optional sign and decimal digits that fit an int; anything else is 0.
    static int parseStep(const QString &text);
    Q_INVOKABLE static bool isWide(double width) { return width >= wideWidth; }
    Q_INVOKABLE static double minimumContentHeight(double height);

    int step() const { return m_step; }
    bool appeared() const { return m_appeared; }
    TrustCenterViewModel *trust() const { return m_trust; }
    bool windowActive() const { return m_windowActive; }
    void setWindowActive(bool active);
    bool animates() const;
    static double springStiffness();
    static double springDamping();
    QString welcomeLabel() const;
    QString trustLabel() const;
    QString stepsAccessibleName() const;
    QString madeForText() const;
    QString backText() const;
    QString hint() const;
    QString primaryText() const;
    bool primaryEnabled() const;

    // The window's first show: reads the permissions, then lets the content appear.
    Q_INVOKABLE void appear();
    // Reads the permissions and the login item again.
    void refreshStatus();
    // Return and the primary button: on to the second step, or out of the introduction.
    Q_INVOKABLE void primary();
    // "Voltar" and Ctrl+Left: back to the welcome, even while a request waits.
    Q_INVOKABLE void back();
    Q_INVOKABLE void changeStep(int step);

Q_SIGNALS:
    void stepChanged();
    void appearedChanged();
    void motionChanged();
    void textsChanged();
    void stepTextsChanged();
    void primaryEnabledChanged();
    // The step changed: the headline takes the focus.
    void headingFocusRequested();
    // The introduction is done: the window closes.
    void finishRequested();

private:
    int m_step;
    TrustCenterViewModel *m_trust;
    A11ySettings &m_a11y;
    bool m_appeared = false;
    bool m_windowActive = true;
    bool m_primaryEnabled = true;
};

} // namespace rv
