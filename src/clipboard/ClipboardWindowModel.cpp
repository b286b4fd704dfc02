#include "clipboard/ClipboardWindowModel.h"

#include "clipboard/ClipCardRules.h"
#include "clipboard/ClipColor.h"
#include "clipboard/ClipListRules.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "platform/Pasteboard.h"
#include "ui/Theme.h"

namespace rv {

ClipboardWindowModel::ClipboardWindowModel(ClipboardStore &store, Scheduler &scheduler, Pasteboard &pasteboard,
                                           Workspace &workspace, QObject *parent)
    : QObject(parent)
    , m_store(&store)
    , m_pasteboard(pasteboard)
    , m_workspace(workspace)
    , m_copied(scheduler)
    , m_ages(scheduler)
{
    for (ClipCardColumn *&column : m_columns)
        column = new ClipCardColumn(this);
    connect(&store, &ClipboardStore::itemsChanged, this, &ClipboardWindowModel::refresh);
    // The chips, the cards' labels and ages and the empty text are texts of the interface language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &ClipboardWindowModel::refresh);
    connect(&m_copied, &CopiedMark::changed, this, &ClipboardWindowModel::copiedIdChanged);
    // The shown clip i is row i / 3 of column i mod 3.
    connect(&m_ages, &ClipAgeClock::changed, this, [this](const QList<int> &indices) {
        for (const int index : indices)
            m_columns[index % columnCount]->setAge(index / columnCount, m_ages.text(index));
    });
    refresh();
}

void ClipboardWindowModel::refresh()
{
    m_shown = m_store ? clipListRules::filtered(m_store->items(), m_filter, m_query) : QList<ClipItem>();
    // The clock takes the new list before the ages are read.
    m_ages.follow(m_shown);
    std::array<QList<QVariantMap>, columnCount> cards;
    std::array<QStringList, columnCount> ages;
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        cards[i % columnCount].append(card(m_shown.at(i)));
        ages[i % columnCount].append(m_ages.text(i));
    }
    for (int i = 0; i < columnCount; ++i)
        m_columns[i]->setCards(cards[i], ages[i]);
    Q_EMIT listChanged();
}

void ClipboardWindowModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    refresh();
}

void ClipboardWindowModel::setFilter(ClipFilter filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    refresh();
}

QString ClipboardWindowModel::filterName() const
{
    return clipFilter::rawValue(m_filter);
}

void ClipboardWindowModel::setFilterName(const QString &raw)
{
    if (const std::optional<ClipFilter> filter = clipFilter::fromRawValue(raw))
        setFilter(*filter);
}

QVariantList ClipboardWindowModel::chips() const
{
    QVariantList chips;
    for (const ClipFilter filter : clipFilter::allCases()) {
        chips.append(clipCard::chip(filter, filter == m_filter));
    }
    return chips;
}

QVariantList ClipboardWindowModel::columnModels() const
{
    QVariantList columns;
    for (ClipCardColumn *column : m_columns)
        columns.append(QVariant::fromValue(column));
    return columns;
}

int ClipboardWindowModel::count() const
{
    return m_store ? int(m_store->items().size()) : 0;
}

QString ClipboardWindowModel::emptyText() const
{
    return m_query.isEmpty() ? L10n::t(QStringLiteral("Nada por aqui ainda")) : L10n::t(QStringLiteral("Nada encontrado"));
}

QColor ClipboardWindowModel::copiedFill()
{
    return Theme::withOpacity(QColor(0x34, 0xC7, 0x59), 0.14);
}

QVariantMap ClipboardWindowModel::card(const ClipItem &clip) const
{
    const QColor tint = clipCard::tint(clip);
    const std::optional<QColor> code = ClipColor::parse(clip.text);
    const QString text = clip.text.value_or(QString());
    const bool pinned = clip.isPinned();

    QString content = QStringLiteral("text");
    QString title;
    int lines = textLines;
    if (code) {
        content = QStringLiteral("swatch");
        title = text.toUpper();
    } else if (clip.kind == ClipKind::Link) {
        content = QStringLiteral("link");
        title = clip.host().value_or(clipCard::preview(text, 1));
        lines = linkLines;
    } else if (clip.kind == ClipKind::Image && clip.imageFile) {
        content = QStringLiteral("image");
    }

    return QVariantMap{
        {QStringLiteral("id"), uuidText(clip.id)},
        {QStringLiteral("tint"), tint},
        {QStringLiteral("fill"), Theme::withOpacity(tint, 0.09)},
        {QStringLiteral("border"), Theme::withOpacity(tint, pinned ? 0.4 : 0.22)},
        {QStringLiteral("kindSymbol"), clipCard::kindSymbol(clip)},
        {QStringLiteral("pinned"), pinned},
        {QStringLiteral("pinSymbol"), pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin")},
        {QStringLiteral("pinColor"), pinned ? tint : Theme::withOpacity(Qt::white, 0.3)},
        {QStringLiteral("pinRotation"), pinned ? 0 : 40},
        {QStringLiteral("pinLabel"), pinned ? L10n::t(QStringLiteral("Desafixar")) : L10n::t(QStringLiteral("Fixar"))},
        {QStringLiteral("content"), content},
        {QStringLiteral("swatch"), code.value_or(QColor())},
        {QStringLiteral("title"), title},
        {QStringLiteral("text"), clipCard::preview(text, lines)},
        {QStringLiteral("lines"), lines},
    };
}

void ClipboardWindowModel::copy(const QString &id)
{
    const std::optional<ClipItem> found = clip(id);
    if (found && m_store->copyBack(*found))
        m_copied.mark(uuidText(found->id));
}

void ClipboardWindowModel::togglePin(const QString &id)
{
    if (const std::optional<ClipItem> found = clip(id))
        m_store->togglePin(*found);
}

void ClipboardWindowModel::clearUnpinned()
{
    if (m_store)
        m_store->clearUnpinned();
}

QVariantList ClipboardWindowModel::menu(const QString &id)
{
    const std::optional<ClipItem> found = clip(id);
    if (!found)
        return {};
    return m_menu.build(*m_store, *found, ClipContextMenu::Extras::None);
}

void ClipboardWindowModel::choose(const QString &action)
{
    if (!m_menu.clip() || !m_store)
        return;
    const ClipItem item = *m_menu.clip();
    if (action == QLatin1String("pin")) {
        m_store->togglePin(item);
    } else if (action == QLatin1String("copy")) {
        copy(uuidText(item.id));
    } else if (action == QLatin1String("open")) {
        ClipContextMenu::openImage(*m_store, item, m_workspace);
    } else if (ClipContextMenu::isTransform(action)) {
        // The program's own write: the watcher does not record it, and no card turns green.
        if (const std::optional<QString> result = m_menu.transformResult(action)) {
            m_pasteboard.writeText(*result);
            m_store->setLastSelfWriteChangeCount(m_pasteboard.changeCount());
        }
    } else if (action == QLatin1String("remove")) {
        m_store->remove(item);
    }
}

std::optional<ClipItem> ClipboardWindowModel::clip(const QString &id) const
{
    return m_store ? m_store->item(id) : std::nullopt;
}

} // namespace rv
