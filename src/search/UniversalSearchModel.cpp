#include "search/UniversalSearchModel.h"

#include "clipboard/ClipboardStore.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "notes/NotesStore.h"
#include "pelda/PeldaStore.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"
#include "search/SearchEngine.h"
#include "search/SearchHitLook.h"
#include "ui/Spring.h"
#include "ui/Theme.h"

#include <QVariantMap>

namespace rv {

namespace {

// Spaces and tabs only: a line break is not a blank here.
QString trimmedBlanks(const QString &text)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

constexpr Spring selectionSpring{0.2, 0.85};

int wrapped(int value, int count)
{
    return ((value % count) + count) % count;
}

} // namespace

UniversalSearchModel::UniversalSearchModel(QObject *parent)
    : UniversalSearchModel(Scheduler::system(), Pasteboard::system(), Workspace::system(), parent)
{
}

UniversalSearchModel::UniversalSearchModel(Scheduler &scheduler, Pasteboard &pasteboard, Workspace &workspace,
                                           QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_pasteboard(pasteboard)
    , m_workspace(workspace)
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &UniversalSearchModel::listChanged);
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &UniversalSearchModel::selectionChanged);
}

void UniversalSearchModel::setHost(SearchHost *host)
{
    if (m_host == host)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_hostConnections))
        disconnect(connection);
    m_hostConnections.clear();
    m_host = host;
    m_actions.reset();
    if (host) {
        m_actions.emplace(*host, m_scheduler, m_pasteboard, m_workspace,
                          [this](const QString &id) { afterDelete(id); });
        m_hostConnections = {
            connect(host, &SearchHost::focusAsked, this, &UniversalSearchModel::takeFocusToken),
            // The selected row's pills follow its item: a pin toggled, a clip or file gone.
            connect(&host->clipboard(), &ClipboardStore::itemsChanged, this, &UniversalSearchModel::selectionChanged),
            connect(&host->pelda(), &PeldaStore::itemsChanged, this, &UniversalSearchModel::selectionChanged),
            connect(&host->notes(), &NotesStore::loadedChanged, this, &UniversalSearchModel::takeArrivedNotes),
        };
    }
    Q_EMIT hostChanged();
    Q_EMIT listChanged();
    Q_EMIT selectionChanged();
}

void UniversalSearchModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    runSearch();
}

QString UniversalSearchModel::trimmedQuery() const
{
    return trimmedBlanks(m_query);
}

QList<UniversalSearchModel::Row> UniversalSearchModel::rows() const
{
    QList<Row> rows;
    if (trimmedQuery().isEmpty()) {
        for (const SearchDoc &doc : m_recents)
            rows.append({doc, std::nullopt});
    } else {
        for (const ScoredDoc &hit : m_results)
            rows.append({hit.doc, hit.matchRange});
    }
    return rows;
}

int UniversalSearchModel::current() const
{
    const int count = int(rows().size());
    return count == 0 ? 0 : std::clamp(m_selected, 0, count - 1);
}

bool UniversalSearchModel::inActionMode() const
{
    return m_actionMode && !currentActions().isEmpty();
}

QList<SearchHitAction> UniversalSearchModel::actions(const SearchDoc &doc) const
{
    return m_actions ? m_actions->actions(doc) : QList<SearchHitAction>();
}

void UniversalSearchModel::copyNote(const QUuid &id) const
{
    if (m_actions)
        m_actions->copyNote(id);
}

QList<SearchHitAction> UniversalSearchModel::currentActions() const
{
    const QList<Row> list = rows();
    return list.isEmpty() ? QList<SearchHitAction>() : actions(list.at(current()).doc);
}

QVariantList UniversalSearchModel::rowsValue() const
{
    QVariantList values;
    for (const Row &row : rows()) {
        values.append(QVariantMap{
            {QStringLiteral("id"), row.doc.id},
            {QStringLiteral("icon"), searchHitLook::icon(row.doc.kind)},
            {QStringLiteral("badge"), searchHitLook::badge(row.doc.kind)},
            {QStringLiteral("title"), searchHitLook::highlightedTitle(row.doc.title, row.range)},
        });
    }
    return values;
}

QString UniversalSearchModel::activeHint() const
{
    return !m_actionMode && !currentActions().isEmpty() ? L10n::t(QStringLiteral("⇥ ações")) : QString();
}

QVariantList UniversalSearchModel::activePills() const
{
    QVariantList pills;
    if (!m_actionMode)
        return pills;
    const QList<SearchHitAction> rowActions = currentActions();
    for (int index = 0; index < rowActions.size(); ++index) {
        const SearchHitAction &action = rowActions.at(index);
        pills.append(QVariantMap{{QStringLiteral("label"), action.label},
                                 {QStringLiteral("icon"), action.icon},
                                 {QStringLiteral("destructive"), action.destructive},
                                 {QStringLiteral("focused"), index == m_actionIndex}});
    }
    return pills;
}

double UniversalSearchModel::springStiffness() const
{
    return springs::animationParameters(selectionSpring).spring;
}

double UniversalSearchModel::springDamping() const
{
    return springs::animationParameters(selectionSpring).damping;
}

QString UniversalSearchModel::sectionLabel() const
{
    return trimmedQuery().isEmpty() ? L10n::t(QStringLiteral("Recentes")).toUpper() : QString();
}

QString UniversalSearchModel::fieldSymbol() const
{
    return trimmedQuery().isEmpty() ? QStringLiteral("sparkle.magnifyingglass") : QStringLiteral("magnifyingglass");
}

QColor UniversalSearchModel::fieldTint() const
{
    return trimmedQuery().isEmpty() ? Theme::cyan() : Theme::magenta();
}

QString UniversalSearchModel::emptyTitle() const
{
    return trimmedQuery().isEmpty() ? L10n::t(QStringLiteral("Sua memória tem Ctrl+F agora."))
                                    : L10n::t(QStringLiteral("Nenhum resultado por aqui."));
}

QString UniversalSearchModel::emptyLine() const
{
    return trimmedQuery().isEmpty() ? L10n::t(QStringLiteral("Busque no Clipboard, Notas, Pelda e Capturas."))
                                    : L10n::t(QStringLiteral("Tente outro termo. A busca fica no seu Mac."));
}

void UniversalSearchModel::appear()
{
    if (!m_host)
        return;
    m_host->rebuildIndex();
    m_recents = m_host->engine().recents(recentsLimit);
    m_shown = true;
    Q_EMIT focusRequested();
    if (const QString seed = m_host->takeSeed(); !seed.isEmpty()) {
        m_query = seed;
        runSearch();
        return;
    }
    Q_EMIT listChanged();
    Q_EMIT selectionChanged();
}

void UniversalSearchModel::takeArrivedNotes()
{
    if (!m_shown || !m_host)
        return;
    m_host->rebuildIndex();
    m_recents = m_host->engine().recents(recentsLimit);
    runSearch();
}

void UniversalSearchModel::takeFocusToken()
{
    if (!m_shown)
        return;
    Q_EMIT focusRequested();
    if (const QString seed = m_host->takeSeed(); !seed.isEmpty()) {
        m_query = seed;
        runSearch();
        return;
    }
    m_selected = 0;
    m_actionMode = false;
    m_actionIndex = 0;
    Q_EMIT selectionChanged();
}

bool UniversalSearchModel::handleKey(int key, int modifiers)
{
    // The key code, not the text: X11 gives no digit in the text while Ctrl is held.
    if ((modifiers & Qt::ControlModifier) && key >= Qt::Key_1 && key <= Qt::Key_9) {
        jump(key - Qt::Key_1);
        return true;
    }
    const bool actionKeys = inActionMode();
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (actionKeys)
            return false;
        move(key == Qt::Key_Down ? 1 : -1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!actionKeys)
            return false;
        moveAction(key == Qt::Key_Right ? 1 : -1);
        return true;
    case Qt::Key_Tab:
        toggleActionMode();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        activate();
        return true;
    case Qt::Key_Escape:
        // The flag itself, so that a row that lost its actions still only leaves action mode.
        if (m_actionMode) {
            m_actionMode = false;
            Q_EMIT selectionChanged();
        } else if (m_host) {
            m_host->collapse();
        }
        return true;
    default:
        return false;
    }
}

void UniversalSearchModel::runSearch()
{
    m_selected = 0;
    m_actionMode = false;
    m_actionIndex = 0;
    const QString trimmed = trimmedQuery();
    m_results = trimmed.isEmpty() || !m_host ? QList<ScoredDoc>() : m_host->engine().search(trimmed, hitLimit);
    Q_EMIT listChanged();
    Q_EMIT selectionChanged();
}

void UniversalSearchModel::move(int step)
{
    const int count = int(rows().size());
    if (count == 0)
        return;
    m_selected = wrapped(current() + step, count);
    m_actionMode = false;
    Q_EMIT selectionChanged();
}

void UniversalSearchModel::moveAction(int step)
{
    const QList<Row> list = rows();
    if (list.isEmpty())
        return;
    const int count = int(actions(list.at(current()).doc).size());
    if (count == 0)
        return;
    m_actionIndex = wrapped(m_actionIndex + step, count);
    Q_EMIT selectionChanged();
}

void UniversalSearchModel::toggleActionMode()
{
    const QList<Row> list = rows();
    if (list.isEmpty() || actions(list.at(current()).doc).isEmpty())
        return;
    m_actionMode = !m_actionMode;
    m_actionIndex = 0;
    Q_EMIT selectionChanged();
}

void UniversalSearchModel::activate()
{
    const QList<Row> list = rows();
    if (list.isEmpty())
        return;
    const QList<SearchHitAction> rowActions = actions(list.at(current()).doc);
    if (rowActions.isEmpty())
        return;
    if (!inActionMode()) {
        rowActions.constFirst().run();
        return;
    }
    if (m_actionIndex >= 0 && m_actionIndex < rowActions.size())
        rowActions.at(m_actionIndex).run();
}

void UniversalSearchModel::jump(int index)
{
    if (index < 0 || index >= rows().size())
        return;
    m_selected = index;
    Q_EMIT selectionChanged();
    const QList<SearchHitAction> rowActions = actions(rows().at(index).doc);
    if (!rowActions.isEmpty())
        rowActions.constFirst().run();
}

void UniversalSearchModel::runPill(int index)
{
    const QList<Row> list = rows();
    if (list.isEmpty())
        return;
    const QList<SearchHitAction> rowActions = actions(list.at(current()).doc);
    if (index >= 0 && index < rowActions.size())
        rowActions.at(index).run();
}

void UniversalSearchModel::afterDelete(const QString &id)
{
    SearchEngine &engine = m_host->engine();
    engine.remove(id);
    const QString trimmed = trimmedQuery();
    m_results = trimmed.isEmpty() ? QList<ScoredDoc>() : engine.search(trimmed, hitLimit);
    m_recents = engine.recents(recentsLimit);
    const int count = int(rows().size());
    m_selected = count == 0 ? 0 : std::min(m_selected, count - 1);
    m_actionMode = false;
    Q_EMIT listChanged();
    Q_EMIT selectionChanged();
}

} // namespace rv
