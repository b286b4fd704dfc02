#pragma once
#include "clipboard/ClipAgeClock.h"
#include "infra/Scheduler.h"
#include "notes/NotesStore.h"
#include "ui/SetAsideNotice.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace rv {

// Makes the notes store known to the views.
struct NotesStoreForeign
{
    Q_GADGET
    QML_FOREIGN(rv::NotesStore)
    QML_NAMED_ELEMENT(NotesStore)
    QML_UNCREATABLE("The notes are made once by the program")
};

// What the island's notes tab shows and does, made afresh each time the tab is built: the quick
// capture with its saved feedback, the count line and every note as a card, the most recently
// changed first, with times that follow the clock while the tab shows. It changes the store only
// by creating a captured note in "Geral" with its text.
class NotesSectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::NotesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    // The draft holds more than blanks: the save button is enabled and the capsule outlined lilac.
    Q_PROPERTY(bool canSave READ canSave NOTIFY draftChanged)
    // The saved feedback shows: the mascot is mint with a check badge.
    Q_PROPERTY(bool saved READ saved NOTIFY savedChanged)
    Q_PROPERTY(QColor capsuleBorder READ capsuleBorder NOTIFY draftChanged)
    Q_PROPERTY(QColor saveFill READ saveFill NOTIFY faceChanged)
    Q_PROPERTY(QString saveSymbol READ saveSymbol NOTIFY faceChanged)
    Q_PROPERTY(QColor saveSymbolColor READ saveSymbolColor NOTIFY faceChanged)
    // The store's notes have not arrived yet: a busy sign stands where the cards go; the capture
    // works meanwhile.
    Q_PROPERTY(bool loading READ loading NOTIFY notesChanged)
    // Empty while loading: the store holds only the notes made meanwhile.
    Q_PROPERTY(QString countText READ countText NOTIFY notesChanged)
    // Loaded and without a note.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY notesChanged)
    // Each {id, title, symbol, folder, tint, locked}, newest change first.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY notesChanged)
    // Each listed note's time ("há 3 min") by id, following the clock apart from the rows.
    Q_PROPERTY(QVariantMap times READ times NOTIFY timesChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // Where a notes file that could not be read whole was kept, told once.
    Q_PROPERTY(rv::SetAsideNotice *setAside READ setAside CONSTANT)
    // SpringAnimation's parameters for the feedback's changes; the view animates them only
    // while `animatesFeedback`.
    Q_PROPERTY(bool animatesFeedback READ animatesFeedback NOTIFY reduceMotionChanged)
    Q_PROPERTY(double feedbackSpring READ feedbackSpring CONSTANT)
    Q_PROPERTY(double feedbackDamping READ feedbackDamping CONSTANT)
public:
    static constexpr double feedbackSeconds = 1.5;

    // The running program's: the system clock.
    explicit NotesSectionModel(QObject *parent = nullptr);
    explicit NotesSectionModel(Scheduler &scheduler, QObject *parent = nullptr);

    NotesStore *store() const { return m_store; }
    SetAsideNotice *setAside() const { return m_setAside; }
    void setStore(NotesStore *store);
    QString draft() const { return m_draft; }
    void setDraft(const QString &draft);
    bool canSave() const;
    bool saved() const { return !m_feedback.isNull(); }
    QColor capsuleBorder() const;
    QColor saveFill() const;
    QString saveSymbol() const;
    QColor saveSymbolColor() const;
    bool loading() const;
    QString countText() const;
    bool isEmpty() const;
    // Every note, locked ones included, by update time, newest first; equal times keep the
    // store's order.
    QList<NoteItem> listed() const;
    QVariantList rows() const;
    QVariantMap times() const { return m_times.ages(); }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    bool animatesFeedback() const { return !m_reduceMotion; }
    static double feedbackSpring();
    static double feedbackDamping();

    // Return in the field, or the save button: the trimmed draft becomes a new note in "Geral"
    // and the feedback shows for 1.5 s after the latest capture. A blank draft changes nothing.
    Q_INVOKABLE void capture();
    // A card: the notes window at that note.
    Q_INVOKABLE void open(const QString &id);
    // The open-all button: the notes window without a particular note.
    Q_INVOKABLE void openAll();

Q_SIGNALS:
    void storeChanged();
    void draftChanged();
    void savedChanged();
    void faceChanged();
    void notesChanged();
    void timesChanged();
    void reduceMotionChanged();
    // The notes window is asked for, at the note of that id (upper-case UUID text), or at none ("").
    void openRequested(const QString &id);

private:
    void followNotes();

    Scheduler &m_scheduler;
    QPointer<NotesStore> m_store;
    QString m_draft;
    QUuid m_feedback;
    ClipAgeClock m_times;
    bool m_reduceMotion = false;
    SetAsideNotice *m_setAside;
};

} // namespace rv
