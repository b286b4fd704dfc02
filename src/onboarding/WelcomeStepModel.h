#pragma once
#include "ui/Spring.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The onboarding's introduction column and how it stands beside the second column: side by side
// in a wide window, the second under it in a narrow one. Its texts follow the step: the welcome
// lists three benefits, the second step shows the privacy card.
class WelcomeStepModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Inputs of the view.
    Q_PROPERTY(bool secondStep READ secondStep WRITE setSecondStep NOTIFY textsChanged)
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY layoutChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY motionChanged)
    Q_PROPERTY(bool windowActive READ windowActive WRITE setWindowActive NOTIFY motionChanged)

    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    Q_PROPERTY(double spacing READ spacing NOTIFY layoutChanged)
    Q_PROPERTY(double introductionWidth READ introductionWidth NOTIFY layoutChanged)
    Q_PROPERTY(double headlineSize READ headlineSize NOTIFY layoutChanged)

    // The entrance: transparent and a little low until the step appears, then it rises in with
    // the spring (at once under Reduce Motion or in an inactive window).
    Q_PROPERTY(bool appeared READ appeared NOTIFY motionChanged)
    Q_PROPERTY(double entranceOpacity READ entranceOpacity NOTIFY motionChanged)
    Q_PROPERTY(double entranceOffset READ entranceOffset NOTIFY motionChanged)
    Q_PROPERTY(bool springs READ springs NOTIFY motionChanged)
    Q_PROPERTY(double springStiffness READ springStiffness CONSTANT)
    Q_PROPERTY(double springDamping READ springDamping CONSTANT)

    Q_PROPERTY(QString eyebrow READ eyebrow NOTIFY textsChanged)
    Q_PROPERTY(QString eyebrowSymbol READ eyebrowSymbol NOTIFY textsChanged)
    Q_PROPERTY(QString headlineFirst READ headlineFirst NOTIFY textsChanged)
    // May hold a line break of its own.
    Q_PROPERTY(QString headlineSecond READ headlineSecond NOTIFY textsChanged)
    // Both lines as one heading for the screen reader.
    Q_PROPERTY(QString headlineAccessible READ headlineAccessible NOTIFY textsChanged)
    Q_PROPERTY(QString lead READ lead NOTIFY textsChanged)
    // Each {symbol, title, detail}; none on the second step.
    Q_PROPERTY(QVariantList benefits READ benefits NOTIFY textsChanged)
    Q_PROPERTY(bool showsPrivacyCard READ secondStep NOTIFY textsChanged)
    // {heading, symbol, body, note}
    Q_PROPERTY(QVariantMap privacyCard READ privacyCard NOTIFY textsChanged)

public:
    static constexpr Spring spring{0.5, 0.88};

    explicit WelcomeStepModel(QObject *parent = nullptr);

    bool secondStep() const { return m_secondStep; }
    void setSecondStep(bool on);
    bool wide() const { return m_wide; }
    void setWide(bool on);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool windowActive() const { return m_windowActive; }
    void setWindowActive(bool active);

    int columns() const { return m_wide ? 2 : 1; }
    double spacing() const { return m_wide ? 38 : 26; }
    double introductionWidth() const { return m_wide ? 332 : m_availableWidth; }
    double headlineSize() const { return m_wide ? 43 : 36; }

    bool appeared() const { return m_appeared; }
    double entranceOpacity() const { return m_appeared ? 1 : 0; }
    double entranceOffset() const { return m_appeared || m_reduceMotion ? 0 : 12; }
    bool springs() const { return !m_reduceMotion && m_windowActive; }
    double springStiffness() const;
    double springDamping() const;

    QString eyebrow() const;
    QString eyebrowSymbol() const;
    QString headlineFirst() const;
    QString headlineSecond() const;
    QString headlineAccessible() const;
    QString lead() const;
    QVariantList benefits() const;
    QVariantMap privacyCard() const;

    // The step is first in sight; later calls change nothing.
    Q_INVOKABLE void appear();

Q_SIGNALS:
    void textsChanged();
    void layoutChanged();
    void motionChanged();

private:
    using Change = void (WelcomeStepModel::*)();
    void setFlag(bool &flag, bool on, Change change);

    bool m_secondStep = false;
    bool m_wide = false;
    double m_availableWidth = 0;
    bool m_reduceMotion = false;
    bool m_windowActive = true;
    bool m_appeared = false;
};

} // namespace rv
