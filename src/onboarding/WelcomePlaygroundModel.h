#pragma once
#include "onboarding/WelcomeFeature.h"
#include "ui/Spring.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The welcome step's mini island that a new user plays with: the selected feature, whether the
// notch shows its miniature and whether the pointer rests on it, changed only by the events below
// and never stored. It decides everything the card shows: texts, chips, the drawing's layers on a
// 360 × 280 stage and how the display settings the view hands in change them.
class WelcomePlaygroundModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString feature READ feature NOTIFY changed)
    Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
    Q_PROPERTY(bool hovering READ hovering NOTIFY changed)

    // The display settings, bound by the view.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency WRITE setReduceTransparency NOTIFY changed)
    Q_PROPERTY(bool increasedContrast READ increasedContrast WRITE setIncreasedContrast NOTIFY changed)
    // An inactive window clears the hover and stops the springs and the mascot.
    Q_PROPERTY(bool windowActive READ windowActive WRITE setWindowActive NOTIFY changed)

    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QString captionTitle READ captionTitle NOTIFY changed)
    Q_PROPERTY(QString captionDetail READ captionDetail NOTIFY changed)
    // Each {id, title, symbol, accessibleName, selected, foreground, fill, border}, in chip order.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(int chipCount READ chipCount CONSTANT)
    // {glow, outerOrbit, dashedOrbit, satellites (three), star, rimArc, notch, hint}: each with
    // the centre offset x, y from the stage's centre and what it draws (see the .cpp).
    Q_PROPERTY(QVariantMap layers READ layers NOTIFY changed)
    // What the notch holds: "mascot", or the id of the feature whose miniature shows.
    Q_PROPERTY(QString notchContent READ notchContent NOTIFY changed)
    Q_PROPERTY(QString mascotPerformance READ mascotPerformance NOTIFY changed)
    Q_PROPERTY(QString notchAccessibleName READ notchAccessibleName NOTIFY changed)
    Q_PROPERTY(QString notchAccessibleHint READ notchAccessibleHint NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(bool hintMonospaced READ hintMonospaced NOTIFY changed)
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder NOTIFY changed)

    // Whether the drawing moves with its spring; else every change shows at once.
    Q_PROPERTY(bool springs READ springs NOTIFY changed)
    Q_PROPERTY(double springStiffness READ springStiffness CONSTANT)
    Q_PROPERTY(double springDamping READ springDamping CONSTANT)
    // Colours cannot ride a spring: they ease over its response time.
    Q_PROPERTY(int colorMilliseconds READ colorMilliseconds CONSTANT)
    Q_PROPERTY(double stageWidth READ stageWidth CONSTANT)
    Q_PROPERTY(double stageHeight READ stageHeight CONSTANT)

public:
    static constexpr Spring spring{0.48, 0.8};
    static constexpr double stageWidth() { return 360; }
    static constexpr double stageHeight() { return 280; }

    explicit WelcomePlaygroundModel(QObject *parent = nullptr);

    QString feature() const { return welcomeFeature::id(m_feature); }
    bool expanded() const { return m_expanded; }
    bool hovering() const { return m_hovering; }

    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool reduceTransparency() const { return m_reduceTransparency; }
    void setReduceTransparency(bool on);
    bool increasedContrast() const { return m_increasedContrast; }
    void setIncreasedContrast(bool on);
    bool windowActive() const { return m_windowActive; }
    void setWindowActive(bool active);

    QString header() const;
    QColor accent() const { return welcomeFeature::accent(m_feature); }
    QString captionTitle() const { return welcomeFeature::captionTitle(m_feature); }
    QString captionDetail() const { return welcomeFeature::captionDetail(m_feature); }
    QVariantList chips() const;
    int chipCount() const { return int(welcomeFeature::allCases().size()); }
    QVariantMap layers() const;
    QString notchContent() const;
    QString mascotPerformance() const;
    QString notchAccessibleName() const;
    QString notchAccessibleHint() const;
    QString hint() const;
    bool hintMonospaced() const { return m_expanded; }
    QString searchPlaceholder() const;

    bool springs() const { return !m_reduceMotion && m_windowActive; }
    double springStiffness() const;
    double springDamping() const;
    int colorMilliseconds() const { return int(spring.response * 1000); }

    // The drawing's scale in a stage `width` wide: it shrinks to fit, never grows.
    Q_INVOKABLE static double stageScale(double width);

    // The events of the demo; nothing else changes its state.
    Q_INVOKABLE void pointerEntered();
    Q_INVOKABLE void pointerLeft();
    Q_INVOKABLE void clickNotch();
    // Selects the chip's feature and shows its miniature; a chip never collapses the notch.
    Q_INVOKABLE void chooseFeature(const QString &id);
    // The card went out of sight.
    Q_INVOKABLE void cardHidden();

Q_SIGNALS:
    void changed();

private:
    void setHovering(bool on);
    void setFlag(bool &flag, bool on);

    WelcomeFeature m_feature = WelcomeFeature::Pelda;
    bool m_expanded = false;
    bool m_hovering = false;
    bool m_reduceMotion = false;
    bool m_reduceTransparency = false;
    bool m_increasedContrast = false;
    bool m_windowActive = true;
};

} // namespace rv
