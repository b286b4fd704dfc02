#pragma once
#include "whatsnew/WhatsNewNotes.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace rv {

// What the release-notes window shows and how its mascot answers, one per window: the version
// pill, the cards with their accents, the mascot's line and the reactions. Every pet (a tap on the
// mascot or a reaction) replays a performance, throws confetti and moves the line on.
class WhatsNewViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the release-notes window's controller")
    Q_PROPERTY(QString pillText READ pillText CONSTANT)
    Q_PROPERTY(QString pillAccessibleText READ pillAccessibleText CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString count READ count CONSTANT)
    Q_PROPERTY(bool increasedContrast READ increasedContrast WRITE setIncreasedContrast NOTIFY cardsChanged)
    // Each {title, body, symbol, accent, showsTitle, borderOpacity}, in the notes' order.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(int petCount READ petCount NOTIFY petted)
    Q_PROPERTY(QString performance READ performance NOTIFY petted)
    Q_PROPERTY(QString bubble READ bubble NOTIFY petted)
    // Each {label, symbol, performance, selected}.
    Q_PROPERTY(QVariantList reactions READ reactions NOTIFY petted)
    // Each {color, width, height, radius, rotation, x, y}: where a confetti piece flies to from
    // the gathered point (0, 15) below the stage's centre.
    Q_PROPERTY(QVariantList confettiPieces READ confettiPieces CONSTANT)
    // The user's mascot reactions switch: off, the mascot and the confetti stay still.
    Q_PROPERTY(bool reactionsOn READ reactionsOn CONSTANT)

public:
    static constexpr int confettiPieceCount = 14;
    // The third accent, after lilac and mint.
    static QColor peach();

    WhatsNewViewModel(WhatsNewNotes notes, QString version, bool reactionsOn, QObject *parent = nullptr);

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

    // The mascot giggles; a reaction plays its own performance (one of the reactions' list).
    Q_INVOKABLE void tapMascot();
    Q_INVOKABLE void react(const QString &performance);

Q_SIGNALS:
    void cardsChanged();
    void petted();

private:
    void pet(const QString &performance);

    WhatsNewNotes m_notes;
    QString m_version;
    bool m_reactionsOn;
    bool m_increasedContrast = false;
    int m_petCount = 0;
    QString m_performance = QStringLiteral("hello");
};

} // namespace rv
