#pragma once
#include "focus/FocusModel.h"
#include "infra/Scheduler.h"
#include "ui/SetAsideNotice.h"
#include "ui/Spring.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <optional>

namespace rv {

// Makes the focus timer known to the views.
struct FocusModelForeign
{
    Q_GADGET
    QML_FOREIGN(rv::FocusModel)
    QML_NAMED_ELEMENT(FocusModel)
    QML_UNCREATABLE("The focus timer is made once by the program")
};

// What the focus tab shows, made afresh each time the tab is built: the ring with its phase
// colours, its centre and the short celebration of a phase that ran out while the tab was shown,
// and the controls column (mood pill, cycle dots, today's totals, length presets, buttons and
// switches). The controls act on the timer directly.
class FocusSectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::FocusModel *focus READ focus WRITE setFocus NOTIFY focusChanged)
    // Where a focus file that could not be read was kept, told once.
    Q_PROPERTY(rv::SetAsideNotice *setAside READ setAside CONSTANT)
    // The ring; the phase's name upper-cased.
    Q_PROPERTY(QString phaseName READ phaseName NOTIFY changed)
    Q_PROPERTY(QColor ringGlow READ ringGlow NOTIFY changed)
    Q_PROPERTY(QVariantList ringColors READ ringColors NOTIFY changed)
    Q_PROPERTY(double trim READ trim NOTIFY changed)
    Q_PROPERTY(QString ringAccessibleText READ ringAccessibleText NOTIFY changed)
    Q_PROPERTY(bool showsSessionLabel READ showsSessionLabel NOTIFY changed)
    // The time left, "mm:ss".
    Q_PROPERTY(QString time READ time NOTIFY changed)
    // The task being focused on: the label field edits it.
    Q_PROPERTY(QString sessionLabel READ sessionLabel WRITE setSessionLabel NOTIFY changed)
    // Raised each time a phase runs out by itself: the mascot plays again.
    Q_PROPERTY(int endedToken READ endedToken NOTIFY changed)
    // The celebration line, or empty.
    Q_PROPERTY(QString celebration READ celebration NOTIFY celebrationChanged)
    // SpringAnimation's spring and damping for the celebration's coming.
    Q_PROPERTY(double celebrationStiffness READ celebrationStiffness CONSTANT)
    Q_PROPERTY(double celebrationDamping READ celebrationDamping CONSTANT)
    // The mood pill.
    Q_PROPERTY(QString moodSymbol READ moodSymbol NOTIFY changed)
    Q_PROPERTY(QColor moodSymbolColor READ moodSymbolColor NOTIFY changed)
    Q_PROPERTY(QString moodText READ moodText NOTIFY changed)
    Q_PROPERTY(QColor moodTextColor READ moodTextColor NOTIFY changed)
    Q_PROPERTY(QColor moodFill READ moodFill NOTIFY changed)
    Q_PROPERTY(QColor moodBorder READ moodBorder NOTIFY changed)
    // One Boolean per cycle dot: lit or not.
    Q_PROPERTY(QVariantList dots READ dots NOTIFY changed)
    Q_PROPERTY(QString totalsText READ totalsText NOTIFY changed)
    Q_PROPERTY(bool showsPresets READ showsPresets NOTIFY changed)
    // Each {minutes, selected, accessibilityLabel}.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY changed)
    // Each {name ("quiet", "sound", "haptics"), title, symbol, on, color, available}; a switch this
    // desktop cannot serve shows off and takes no click.
    Q_PROPERTY(QVariantList switches READ switches NOTIFY changed)
    // Says which switch this desktop cannot serve; empty when it serves them all.
    Q_PROPERTY(QString switchesNote READ switchesNote NOTIFY changed)
public:
    static constexpr double celebrationSeconds = 2.2;
    static constexpr Spring celebrationSpring{0.32, 0.72};
    // The row never makes more dots than this, whatever count the focus file holds.
    static constexpr int maximumDots = 32;
    static constexpr double minimumTrim = 0.003;
    static constexpr qint64 presetMinutes[] = {15, 25, 45, 50};

    explicit FocusSectionModel(QObject *parent = nullptr);
    explicit FocusSectionModel(Scheduler &scheduler, QObject *parent = nullptr);
    ~FocusSectionModel() override;

    FocusModel *focus() const { return m_focus; }
    SetAsideNotice *setAside() const { return m_setAside; }
    void setFocus(FocusModel *focus);

    QString phaseName() const;
    QColor ringGlow() const;
    QVariantList ringColors() const;
    double trim() const;
    QString ringAccessibleText() const;
    bool showsSessionLabel() const;
    QString time() const;
    QString sessionLabel() const;
    void setSessionLabel(const QString &label);
    int endedToken() const;
    QString celebration() const { return m_celebration; }
    double celebrationStiffness() const;
    double celebrationDamping() const;

    QString moodSymbol() const;
    QColor moodSymbolColor() const;
    QString moodText() const;
    QColor moodTextColor() const;
    QColor moodFill() const;
    QColor moodBorder() const;
    QVariantList dots() const;
    QString totalsText() const;
    bool showsPresets() const;
    QVariantList presets() const;
    QString primaryTitle() const;
    QVariantList switches() const;
    QString switchesNote() const;

    // The controls' actions on the timer.
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void choosePreset(int minutes);
    // Flips the switch of that name.
    Q_INVOKABLE void flip(const QString &name);

Q_SIGNALS:
    void focusChanged();
    void changed();
    void celebrationChanged();

private:
    bool inFocus() const;
    QString phaseTitle() const;
    void phaseEnded();
    void setCelebration(const QString &line);

    Scheduler &m_scheduler;
    QPointer<FocusModel> m_focus;
    // The end of a phase this tab has already seen: one that ended before the tab was made is
    // not celebrated.
    int m_seenEnd = 0;
    QString m_celebration;
    std::optional<Scheduler::TaskId> m_celebrationEnd;
    SetAsideNotice *m_setAside;
};

} // namespace rv
