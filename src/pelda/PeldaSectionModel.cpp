/*
 * Serves the Pelda tab's views with the state of the latest drop, the rows of kept files and the
 * two naming prompts, and carries out the menu entries they send back. Most getters work their
 * value out from the host and its store on each read, so changes there are only passed on as
 * signals. Drop results and motion settings meet in cueMaybeChanged(), which starts or stops the
 * timed feeding, and setFood() writes the feeding's state. The host may be absent or go away:
 * store() and dropResult() then give nothing, and the getters fall back to resting values.
 */
#include "pelda/PeldaSectionModel.h"

#include "clipboard/ClipboardStore.h"
#include "images/ExportImageActions.h"
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "pelda/PeldaFiles.h"
#include "pelda/PeldaMenus.h"
#include "pelda/PeldaRows.h"
#include "pelda/PeldaText.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"

#include <QFileInfo>
#include <QUrl>
#include <cmath>

namespace rv {

namespace {

// The feeding: a short breath, the document falls into the mouth, then the card fades.
constexpr double fallDelay = 0.055;
constexpr int fallMs = 270;
// Counted from the start of the fall, since feed() sets this wait inside the first one's callback.
// In seconds it is 285 ms against a fall of 270 ms, so the fade starts just after the document has
// landed.
constexpr double goneDelay = 0.285;
constexpr int goneMs = 140;

} // namespace

PeldaSectionModel::PeldaSectionModel(QObject *parent)
    : PeldaSectionModel(Scheduler::system(), UserDefaults::standard(),
                        Services{Pasteboard::system(), Workspace::system(), &ExportImageActions::shared()}, parent)
{
}

PeldaSectionModel::PeldaSectionModel(Scheduler &scheduler, UserDefaults &defaults, QObject *parent)
    : PeldaSectionModel(scheduler, defaults, Services{Pasteboard::system(), Workspace::system()}, parent)
{
}

PeldaSectionModel::PeldaSectionModel(Scheduler &scheduler, UserDefaults &defaults, Services services, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_prefs(QStringLiteral("pelda.smile"), defaults)
    , m_services(services)
    , m_setAside(new SetAsideNotice(this))
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &PeldaSectionModel::dropChanged);
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &PeldaSectionModel::itemsChanged);
    // Listened to for the reactions switch, which motionAllowed() reads afresh. A change that
    // leaves that answer as it was gives an equal cue, so it does not restart a feeding.
    connect(&defaults, &UserDefaults::changed, this, &PeldaSectionModel::motionInputsChanged);
}

PeldaSectionModel::~PeldaSectionModel()
{
    // The waiting step holds `this`, so it must not run after the model is gone.
    if (m_wait)
        m_scheduler.cancel(*m_wait);
}

int PeldaSectionModel::gridColumns(double width)
{
    // n columns need n * 84 + (n - 1) * 14, so one more gap is added to the width before dividing
    // by 98. A width of 400 gives 414 / 98 = 4.2, hence 4 columns (378 wide), while 5 would need
    // 476. The floor of 1 holds even at width 0 and keeps the step in peldaRows::rows() above
    // zero.
    return qMax(1, int(std::floor((width + gridSpacing) / (cellMinimumWidth + gridSpacing))));
}

void PeldaSectionModel::setHost(PeldaHost *host)
{
    if (m_host == host)
        return;
    // The connections reach both the host and its store, so they are kept and cut one by one;
    // otherwise the former store would go on refreshing this list.
    for (const QMetaObject::Connection &connection : std::as_const(m_hostConnections))
        disconnect(connection);
    m_hostConnections.clear();
    m_host = host;
    if (m_host) {
        m_hostConnections = {
            connect(m_host, &PeldaHost::dropActiveChanged, this, &PeldaSectionModel::dropChanged),
            connect(m_host, &PeldaHost::dragProgressChanged, this, &PeldaSectionModel::dropChanged),
            connect(m_host, &PeldaHost::dropResultChanged, this,
                    [this] {
                        // The cue goes first: it puts the feeding in its starting state, so views
                        // that read on the signal below find the new result and its food together.
                        // The signal is still needed when nothing was kept, because feed() then
                        // changes nothing and the receipt has to show.
                        cueMaybeChanged();
                        Q_EMIT dropChanged();
                    }),
            connect(&m_host->store(), &PeldaStore::itemsChanged, this, &PeldaSectionModel::itemsChanged),
            connect(&m_host->store(), &PeldaStore::expiryDaysChanged, this, &PeldaSectionModel::itemsChanged),
        };
    }
    // Without a host the notice is given no store to follow.
    m_setAside->follow(m_host ? &m_host->store() : nullptr);
    cueMaybeChanged();
    Q_EMIT hostChanged();
    Q_EMIT dropChanged();
    Q_EMIT itemsChanged();
}

void PeldaSectionModel::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    motionInputsChanged();
}

void PeldaSectionModel::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    motionInputsChanged();
}

void PeldaSectionModel::setMotionSuppressed(bool on)
{
    if (m_motionSuppressed == on)
        return;
    m_motionSuppressed = on;
    motionInputsChanged();
}

void PeldaSectionModel::setWidth(double width)
{
    if (m_width == width)
        return;
    // The rows depend on the width only through the column count, so the list is rebuilt only when
    // that changes. With the padding of 16 on both sides, going from 400 to 405 stays at 3
    // columns, while 420 gives 402 / 98 and so 4.
    const int before = columns();
    m_width = width;
    Q_EMIT inputsChanged();
    // The offsets of the face and the document are scaled by the size.
    Q_EMIT dropChanged();
    if (columns() != before)
        Q_EMIT itemsChanged();
}

void PeldaSectionModel::setHeight(double height)
{
    if (m_height == height)
        return;
    m_height = height;
    Q_EMIT inputsChanged();
    Q_EMIT dropChanged();
}

void PeldaSectionModel::motionInputsChanged()
{
    Q_EMIT inputsChanged();
    cueMaybeChanged();
    Q_EMIT dropChanged();
}

PeldaStore *PeldaSectionModel::store() const
{
    return m_host ? &m_host->store() : nullptr;
}

std::optional<PeldaDropResult> PeldaSectionModel::dropResult() const
{
    return m_host ? m_host->dropResult() : std::nullopt;
}

int PeldaSectionModel::stored() const
{
    const std::optional<PeldaDropResult> result = dropResult();
    return result ? result->stored : 0;
}

int PeldaSectionModel::failed() const
{
    const std::optional<PeldaDropResult> result = dropResult();
    return result ? result->failed : 0;
}

bool PeldaSectionModel::dropActive() const
{
    return m_host && m_host->dropActive();
}

bool PeldaSectionModel::zoneShown() const
{
    // The zone outlasts the drag until the food is gone. Where motion is not allowed, feed() marks
    // the food gone at once, so a finished drop does not hold the zone open.
    return dropActive() || (stored() >= 1 && !m_foodGone);
}

QPointF PeldaSectionModel::rawOffset() const
{
    // Without a host the pointer counts as being in the middle, which gives an offset of zero.
    const QPointF progress = m_host ? m_host->dragProgress() : QPointF(0.5, 0.5);
    const double cx = qBound(0.0, progress.x(), 1.0);
    const double cy = qBound(0.0, progress.y(), 1.0);
    // The pointer's share of the area becomes a distance from the middle: at width 326 and x =
    // 0.75 it is 0.25 * 200 = 50. An area too small for the margin gives 0 instead of a reversed
    // movement.
    return {(cx - 0.5) * qMax(m_width - 126, 0.0), (cy - 0.5) * qMax(m_height - 110, 0.0)};
}

QPointF PeldaSectionModel::faceOffset() const
{
    const QPointF follow = faceFollows() ? rawOffset() : QPointF();
    // The 22 upwards is added even when the face does not follow the pointer.
    return {follow.x(), follow.y() - 22};
}

QString PeldaSectionModel::headline() const
{
    return dropActive() ? L10n::t(QStringLiteral("Aaaah… pode soltar!")) : L10n::t(QStringLiteral("Nhac!"));
}

double PeldaSectionModel::mouth() const
{
    // The food counts as gone at rest too, so the mouth is closed until a drag or a feeding opens
    // it.
    return dropActive() || !m_foodGone ? 1.0 : 0.0;
}

bool PeldaSectionModel::faceHappy() const
{
    return m_foodGone && stored() > 0;
}

bool PeldaSectionModel::headerHappy() const
{
    // Stricter than faceHappy(): a drop that kept 2 files and failed on 1 pleases the face but not
    // the header.
    return stored() >= 1 && failed() == 0;
}

bool PeldaSectionModel::documentShown() const
{
    return stored() >= 1 && !m_foodGone && motionAllowed();
}

QPointF PeldaSectionModel::documentOffset() const
{
    const QPointF offset = rawOffset();
    // The fall is the change from -56 to -10, 46 downwards, which the view animates when
    // m_foodFalling turns true.
    return {offset.x(), offset.y() + (m_foodFalling ? -10 : -56)};
}

double PeldaSectionModel::progressSpringStiffness() const
{
    return springs::animationParameters(progressSpring).spring;
}

double PeldaSectionModel::progressSpringDamping() const
{
    return springs::animationParameters(progressSpring).damping;
}

double PeldaSectionModel::dropSpringStiffness() const
{
    return springs::animationParameters(dropSpring).spring;
}

double PeldaSectionModel::dropSpringDamping() const
{
    return springs::animationParameters(dropSpring).damping;
}

QString PeldaSectionModel::receiptText() const
{
    // receiptShown() means a failed count above 0, which only a present result can give, so the
    // result can be read without another test.
    return receiptShown() ? dropResult()->message() : QString();
}

void PeldaSectionModel::dismissReceipt()
{
    if (m_host)
        m_host->forgetDropResult();
}

void PeldaSectionModel::cueMaybeChanged()
{
    std::optional<QUuid> id;
    if (const std::optional<PeldaDropResult> result = dropResult())
        id = result->id;
    // Example: a result under way with motion allowed is one cue. Turning motion off makes
    // another, so the feeding is cancelled and feed() ends it at once; turning it on again with
    // the same result plays it anew. A repeated signal with the same id and motion stops at the
    // comparison.
    const Cue cue{id, motionAllowed()};
    if (m_cue == cue)
        return;
    m_cue = cue;
    cancelFeeding();
    feed();
}

void PeldaSectionModel::cancelFeeding()
{
    // Outside feed() itself, the food is present only while a step is waiting, so with no wait
    // there is nothing to undo.
    if (!m_wait)
        return;
    m_scheduler.cancel(*m_wait);
    m_wait.reset();
    // The food must be marked gone, or the zone and the open mouth would stay with no step left to
    // end them. The falling flag is kept so that the document does not jump back up.
    setFood(m_foodFalling, true, 0, QEasingCurve::Linear);
}

void PeldaSectionModel::feed()
{
    if (stored() < 1)
        return;
    // The last feeding ended with the document down and gone. This puts it back above the mouth,
    // with duration 0 so that the return is not animated.
    setFood(false, false, 0, QEasingCurve::Linear);
    if (!motionAllowed()) {
        setFood(false, true, 0, QEasingCurve::Linear);
        return;
    }
    // m_wait names whichever step comes next: the first callback replaces it with the id of the
    // second, so a single cancel stops the feeding at either stage.
    m_wait = m_scheduler.after(fallDelay, this, [this] {
        setFood(true, false, fallMs, QEasingCurve::InQuad);
        m_wait = m_scheduler.after(goneDelay, this, [this] {
            // Cleared before the last change is announced, so that a new cue raised by a listener
            // finds no step to cancel.
            m_wait.reset();
            setFood(true, true, goneMs, QEasingCurve::OutQuad);
        });
    });
}

void PeldaSectionModel::setFood(bool falling, bool gone, int durationMs, QEasingCurve::Type easing)
{
    // An unchanged state also keeps the duration and easing of the last real change.
    if (m_foodFalling == falling && m_foodGone == gone)
        return;
    m_foodFalling = falling;
    m_foodGone = gone;
    // Set before the signal, because the view reads the new state and how to animate towards it on
    // the same notification.
    m_animationMs = durationMs;
    m_easing = easing;
    Q_EMIT dropChanged();
}

bool PeldaSectionModel::empty() const
{
    return !store() || store()->items().isEmpty();
}

QVariantList PeldaSectionModel::rows() const
{
    return store() ? peldaRows::rows(*store(), columns()) : QVariantList();
}

QString PeldaSectionModel::footerSummary() const
{
    return store() ? PeldaText::itemsSummary(int(store()->items().size()), store()->totalBytes()) : QString();
}

QString PeldaSectionModel::expiryLabel() const
{
    return store() ? PeldaText::expiryLabel(store()->expiryDays()) : QString();
}

QVariantList PeldaSectionModel::expiryMenu() const
{
    return peldaMenus::expiryMenu(store() ? store()->expiryDays() : 0);
}

void PeldaSectionModel::setExpiryDays(int days)
{
    if (store())
        store()->setExpiryDays(days);
}

QVariantMap PeldaSectionModel::dragData(const QString &itemId) const
{
    const QUuid id = QUuid::fromString(itemId);
    if (!store() || id.isNull())
        return {};
    for (const PeldaItem &item : store()->items()) {
        const QString path = store()->filePath(item);
        // The disk is asked on each drag, as the copy may have been removed since the list was
        // built.
        if (item.id == id && QFileInfo::exists(path))
            return {{QStringLiteral("text/uri-list"), QUrl::fromLocalFile(path).toString()}};
    }
    return {};
}

std::optional<PeldaItem> PeldaSectionModel::itemById(const QString &itemId) const
{
    const QUuid id = QUuid::fromString(itemId);
    // Text that is no valid id parses to the null id, which is refused here instead of being
    // compared with the items.
    if (!store() || id.isNull())
        return std::nullopt;
    for (const PeldaItem &item : store()->items()) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

QVariantList PeldaSectionModel::itemMenu(const QString &itemId) const
{
    const std::optional<PeldaItem> item = itemById(itemId);
    if (!item)
        return {};
    return peldaMenus::itemMenu(*item, store()->stackNames(), takesImageActions(*item));
}

bool PeldaSectionModel::takesImageActions(const PeldaItem &item) const
{
    return m_services.imageActions && ImageActions::isImageFile(item.fileName)
        && PeldaFiles::kindOf(store()->filePath(item)) == PeldaItem::Kind::file;
}

QVariantList PeldaSectionModel::stackSubmenu(const QString &itemId) const
{
    const std::optional<PeldaItem> item = itemById(itemId);
    return item ? peldaMenus::stackSubmenu(*item, store()->stackNames()) : QVariantList();
}

void PeldaSectionModel::chooseItemEntry(const QString &itemId, const QString &action)
{
    const std::optional<PeldaItem> item = itemById(itemId);
    if (!item)
        return;
    const QString path = store()->filePath(*item);
    // Null both without image actions and for an item they may not read, so the image entries
    // below then do nothing. The file is tested again here because it may have changed since its
    // menu was built.
    ImageActions *images = takesImageActions(*item) ? m_services.imageActions : nullptr;
    // The host lives as long as the island, which outlives the tab (gone as soon as the pointer
    // leaves it).
    QObject *context = m_host.data();
    // Holds the workspace and not `this`: an image action may finish after the tab and this model
    // are gone. No result means there is nothing to reveal.
    const auto reveal = [&workspace = m_services.workspace](std::optional<QString> result) {
        if (result)
            workspace.reveal(*result);
    };
    if (action == QLatin1String("share")) {
        share({QUrl::fromLocalFile(path)});
    } else if (action == QLatin1String("open")) {
        m_services.workspace.open(QUrl::fromLocalFile(path));
    } else if (action == QLatin1String("reveal")) {
        m_services.workspace.reveal(path);
    } else if (const std::optional<QString> stack = peldaMenus::chosenStack(action)) {
        store()->setStack(*item, *stack);
    } else if (action == QLatin1String("newStack")) {
        // Only remembered for now; the store is not touched until createStack().
        m_namingItem = item;
        m_newStackName.clear();
        Q_EMIT promptsChanged();
    } else if (action == QLatin1String("unstack")) {
        store()->setStack(*item, std::nullopt);
    } else if (action == QLatin1String("removeBackground") && images) {
        images->removeBackground(path, context, reveal);
    } else if (action == QLatin1String("convert.png") && images) {
        images->convert(path, ImageActions::Format::Png, context, reveal);
    } else if (action == QLatin1String("convert.jpeg") && images) {
        images->convert(path, ImageActions::Format::Jpeg, context, reveal);
    } else if (action == QLatin1String("remove")) {
        store()->remove(*item);
    }
}

QVariantList PeldaSectionModel::stackMenu() const
{
    return peldaMenus::stackMenu();
}

QStringList PeldaSectionModel::stackFiles(const QString &stack) const
{
    QStringList files;
    if (store()) {
        for (const PeldaItem &item : store()->stacked(stack))
            files.append(store()->filePath(item));
    }
    return files;
}

void PeldaSectionModel::chooseStackEntry(const QString &stack, const QString &action)
{
    // The stack may have been renamed or emptied while its menu was open, so the name is looked up
    // again before anything is done with it.
    if (!store() || !store()->stackNames().contains(stack))
        return;
    if (action == QLatin1String("reveal")) {
        m_services.workspace.reveal(stackFiles(stack));
    } else if (action == QLatin1String("rename")) {
        // The current name is kept apart from the text being edited, because saveRename() needs it
        // to find the stack.
        m_renamingStack = stack;
        m_renameText = stack;
        Q_EMIT promptsChanged();
    } else if (action == QLatin1String("ungroup")) {
        store()->ungroup(stack);
    } else if (action == QLatin1String("delete")) {
        store()->deleteStack(stack);
    }
}

void PeldaSectionModel::shareStack(const QString &stack)
{
    QList<QUrl> files;
    for (const QString &path : stackFiles(stack))
        files.append(QUrl::fromLocalFile(path));
    share(files);
}

void PeldaSectionModel::share(const QList<QUrl> &files)
{
    // An empty stack leaves the clipboard as it was, and nothing is reported as copied.
    if (files.isEmpty() || !m_host)
        return;
    // The write must come before the change count is read: a count taken earlier would belong to
    // the previous content, and the history would not recognise this write as the program's own.
    m_services.pasteboard.writeFiles(files);
    // The program's own copy: the clipboard history leaves it out.
    m_host->clipboard().setLastSelfWriteChangeCount(m_services.pasteboard.changeCount());
    m_host->tellCopied();
}

void PeldaSectionModel::setNewStackName(const QString &name)
{
    // Ends the round trip when a text field writes back the value it has just been given.
    if (m_newStackName == name)
        return;
    m_newStackName = name;
    Q_EMIT promptsChanged();
}

void PeldaSectionModel::createStack()
{
    // The store takes a blank name for none: the file becomes loose.
    if (m_namingItem && store())
        store()->setStack(*m_namingItem, m_newStackName);
    // Closes the prompt whether or not a name was stored, so a store that went away in the
    // meantime does not leave it open.
    cancelNaming();
}

void PeldaSectionModel::cancelNaming()
{
    m_namingItem.reset();
    m_newStackName.clear();
    Q_EMIT promptsChanged();
}

void PeldaSectionModel::setRenameText(const QString &text)
{
    if (m_renameText == text)
        return;
    m_renameText = text;
    Q_EMIT promptsChanged();
}

void PeldaSectionModel::saveRename()
{
    // Both names go to the store, which decides what becomes of a blank or already used one; the
    // prompt closes without waiting for an answer.
    if (m_renamingStack && store())
        store()->renameStack(*m_renamingStack, m_renameText);
    cancelRename();
}

void PeldaSectionModel::cancelRename()
{
    m_renamingStack.reset();
    m_renameText.clear();
    Q_EMIT promptsChanged();
}

} // namespace rv
