#pragma once
#include "infra/Scheduler.h"
#include "whatsnew/WhatsNewNotes.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <functional>
#include <optional>

namespace rv {

// What the release-notes window shows and how its mascot answers, one per window: the version
// pill, the cards with their accents, the mascot's line and the reactions. Every pet (a tap on the
// mascot or a reaction) replays a performance, throws confetti and moves the line on.
//
// The confetti bursts on each pet and each time the window comes into view: after a beat of
// 0.26 s the pieces appear gathered, 0.03 s later they fly out (the view animates that over
// 1.15 s) and 1.2 s after that they are gone. A new cue drops a burst still in flight and starts
// again from the gathered point; out of view, or with motion reduced, suppressed or the reactions
// switched off, no piece ever shows.
//
// Its texts follow the interface language: the notes are read again in the new language.
class WhatsNewViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the release-notes window's controller")
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor paper READ paper CONSTANT)
    Q_PROPERTY(QString pillText READ pillText NOTIFY textsChanged)
    Q_PROPERTY(QString pillAccessibleText READ pillAccessibleText NOTIFY textsChanged)
    Q_PROPERTY(QString title READ title NOTIFY cardsChanged)
    Q_PROPERTY(QString count READ count NOTIFY cardsChanged)
    Q_PROPERTY(bool increasedContrast READ increasedContrast WRITE setIncreasedContrast NOTIFY cardsChanged)
    // Each {title, body, symbol, accent, showsTitle, borderOpacity}, in the notes' order.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(int petCount READ petCount NOTIFY petted)
    Q_PROPERTY(QString performance READ performance NOTIFY petted)
    Q_PROPERTY(QString bubble READ bubble NOTIFY textsChanged)
    // Each {label, symbol, performance, selected}.
    Q_PROPERTY(QVariantList reactions READ reactions NOTIFY textsChanged)
    // Each {color, width, height, radius, rotation, x, y}: where a confetti piece flies to from
    // the gathered point (0, 15) below the stage's centre.
    Q_PROPERTY(QVariantList confettiPieces READ confettiPieces CONSTANT)
    // The user's mascot reactions switch: off, the mascot and the confetti stay still.
    Q_PROPERTY(bool reactionsOn READ reactionsOn CONSTANT)
    // The window can be seen (from HomeVisibility).
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY animateChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY animateChanged)
    // A host that captures the view still (false unless it says so).
    Q_PROPERTY(bool motionSuppressed READ motionSuppressed WRITE setMotionSuppressed NOTIFY animateChanged)
    // Visible, reactions on, motion neither reduced nor suppressed.
    Q_PROPERTY(bool animate READ animate NOTIFY animateChanged)
    // The confetti pieces are drawn, and have been sent flying.
    Q_PROPERTY(bool confettiPresent READ confettiPresent NOTIFY confettiChanged)
    Q_PROPERTY(bool confettiSpread READ confettiSpread NOTIFY confettiChanged)

public:
    static constexpr int confettiPieceCount = 14;
    static constexpr double confettiBeat = 0.26;
    static constexpr double confettiGathered = 0.03;
    static constexpr double confettiFlight = 1.2;
    // The third accent, after lilac and mint.
    static QColor peach();
    // The window's background, and the text on the mint bubble and the lilac button.
    static QColor ink();
    // The product name, the headline, the cards' texts and borders (at their opacities).
    static QColor paper();

    // Reads the notes in the interface language in force; none keeps those shown (none at first:
    // empty notes).
    using NotesSource = std::function<std::optional<WhatsNewNotes>()>;

    WhatsNewViewModel(NotesSource notes, QString version, bool reactionsOn, Scheduler &scheduler,
                      QObject *parent = nullptr);

    QString pillText() const;
    QString pillAccessibleText() const;
    QString title() const { return m_notes.title; }
    QString count() const;
    bool increasedContrast() const { return m_increasedContrast; }
    void setIncreasedContrast(bool on);
    QVariantList cards() const;
    int petCount() const { return m_petCount; }
    QString performance() const { return m_performance; }
    QString bubble() const;
    QVariantList reactions() const;
    static QVariantList confettiPieces();
    bool reactionsOn() const { return m_reactionsOn; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool motionSuppressed() const { return m_motionSuppressed; }
    void setMotionSuppressed(bool on);
    bool animate() const;
    bool confettiPresent() const { return m_confettiPresent; }
    bool confettiSpread() const { return m_confettiSpread; }

    // The mascot giggles; a reaction plays its own performance (one of the reactions' list).
    Q_INVOKABLE void tapMascot();
    Q_INVOKABLE void react(const QString &performance);

Q_SIGNALS:
    void cardsChanged();
    void petted();
    // The pill, the mascot's line and the reactions: after a pet and a change of language.
    void textsChanged();
    void animateChanged();
    void confettiChanged();

private:
    void pet(const QString &performance);
    // Each change of the cue (the pet count, `animate`) resets the pieces and starts over.
    void setMotion(bool &flag, bool value);
    void restartBurst();
    void setConfetti(bool present, bool spread);

    NotesSource m_source;
    WhatsNewNotes m_notes;
    QString m_version;
    bool m_reactionsOn;
    bool m_increasedContrast = false;
    int m_petCount = 0;
    QString m_performance = QStringLiteral("hello");
    Scheduler &m_scheduler;
    bool m_visible = false;
    bool m_reduceMotion = false;
    bool m_motionSuppressed = false;
    bool m_confettiPresent = false;
    bool m_confettiSpread = false;
    std::optional<Scheduler::TaskId> m_burstStep;
};

} // namespace rv
