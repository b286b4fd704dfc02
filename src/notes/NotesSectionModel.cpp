#include "notes/NotesSectionModel.h"

#include "infra/WireValues.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "notes/NotesStyle.h"
#include "ui/OnboardingStyle.h"
#include "ui/Spring.h"
#include "ui/Theme.h"

#include <algorithm>

namespace rv {

namespace {

constexpr Spring feedbackMotion{0.3, 0.76};

} // namespace

NotesSectionModel::NotesSectionModel(QObject *parent)
    : NotesSectionModel(Scheduler::system(), parent)
{
}

NotesSectionModel::NotesSectionModel(Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_times(scheduler, ClipAgeClock::Rule{&NotesStyle::relativeTime, &NotesStyle::secondsUntilChange})
    , m_setAside(new SetAsideNotice(this))
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &NotesSectionModel::notesChanged);
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &NotesSectionModel::faceChanged);
    connect(&m_times, &ClipAgeClock::changed, this, &NotesSectionModel::timesChanged);
    connect(this, &NotesSectionModel::draftChanged, this, &NotesSectionModel::faceChanged);
    connect(this, &NotesSectionModel::savedChanged, this, &NotesSectionModel::faceChanged);
}

void NotesSectionModel::setStore(NotesStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &NotesStore::notesChanged, this, &NotesSectionModel::followNotes);
        connect(m_store, &NotesStore::loadedChanged, this, &NotesSectionModel::notesChanged);
    }
    m_setAside->follow(m_store.data());
    Q_EMIT storeChanged();
    followNotes();
}

void NotesSectionModel::followNotes()
{
    QList<ClipAgeClock::Dated> dated;
    for (const NoteItem &note : listed())
        dated.append({note.id, note.updatedAt});
    m_times.follow(dated);
    Q_EMIT notesChanged();
    Q_EMIT timesChanged();
}

void NotesSectionModel::setDraft(const QString &draft)
{
    if (m_draft == draft)
        return;
    m_draft = draft;
    Q_EMIT draftChanged();
}

bool NotesSectionModel::canSave() const
{
    return !m_draft.trimmed().isEmpty();
}

QColor NotesSectionModel::capsuleBorder() const
{
    return canSave() ? Theme::withOpacity(OnboardingStyle::lilac(), 0.48) : Theme::withOpacity(Qt::white, 0.08);
}

QColor NotesSectionModel::saveFill() const
{
    return saved() || canSave() ? OnboardingStyle::mint() : Theme::withOpacity(Qt::white, 0.07);
}

QString NotesSectionModel::saveSymbol() const
{
    return saved() ? QStringLiteral("checkmark") : QStringLiteral("arrow.up");
}

QColor NotesSectionModel::saveSymbolColor() const
{
    return saved() || canSave() ? QColor(Qt::black) : Theme::withOpacity(Qt::white, 0.35);
}

bool NotesSectionModel::loading() const
{
    return m_store && !m_store->isLoaded();
}

QString NotesSectionModel::countText() const
{
    if (loading())
        return QString();
    const qsizetype count = m_store ? m_store->notes().size() : 0;
    return L10n::t(count == 1 ? QStringLiteral("%d nota · tudo neste Mac") : QStringLiteral("%d notas · tudo neste Mac"),
                   qint64(count));
}

bool NotesSectionModel::isEmpty() const
{
    return !loading() && (!m_store || m_store->notes().isEmpty());
}

QList<NoteItem> NotesSectionModel::listed() const
{
    QList<NoteItem> notes = m_store ? m_store->notes() : QList<NoteItem>();
    std::stable_sort(notes.begin(), notes.end(),
                     [](const NoteItem &a, const NoteItem &b) { return a.updatedAt > b.updatedAt; });
    return notes;
}

QVariantList NotesSectionModel::rows() const
{
    QVariantList rows;
    for (const NoteItem &note : listed()) {
        const QString folder = note.effectiveFolder();
        rows.append(QVariantMap{
            {QStringLiteral("id"), wire::uuidText(note.id)},
            {QStringLiteral("title"), note.isLocked() ? L10n::t(QStringLiteral("Nota bloqueada")) : note.preview()},
            {QStringLiteral("symbol"), note.isLocked() ? QStringLiteral("lock.fill") : QStringLiteral("note.text")},
            {QStringLiteral("folder"), folder},
            {QStringLiteral("tint"), NotesStyle::tint(folder)},
            {QStringLiteral("locked"), note.isLocked()},
        });
    }
    return rows;
}

void NotesSectionModel::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT reduceMotionChanged();
}

double NotesSectionModel::feedbackSpring()
{
    return springs::animationParameters(feedbackMotion).spring;
}

double NotesSectionModel::feedbackDamping()
{
    return springs::animationParameters(feedbackMotion).damping;
}

void NotesSectionModel::capture()
{
    const QString text = m_draft.trimmed();
    if (text.isEmpty() || !m_store)
        return;
    m_store->create(NoteItem::defaultFolder(), text);
    setDraft(QString());
    const QUuid feedback = QUuid::createUuid();
    m_feedback = feedback;
    Q_EMIT savedChanged();
    // Only the latest capture's wait clears the feedback.
    m_scheduler.after(feedbackSeconds, this, [this, feedback] {
        if (m_feedback != feedback)
            return;
        m_feedback = QUuid();
        Q_EMIT savedChanged();
    });
}

void NotesSectionModel::open(const QString &id)
{
    Q_EMIT openRequested(id);
}

void NotesSectionModel::openAll()
{
    Q_EMIT openRequested(QString());
}

} // namespace rv
