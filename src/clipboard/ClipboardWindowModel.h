#pragma once
#include "clipboard/ClipCardColumn.h"
#include "clipboard/ClipContextMenu.h"
#include "clipboard/ClipFilter.h"
#include "clipboard/ClipItem.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/ClipAgeClock.h"
#include "clipboard/CopiedMark.h"
#include "infra/Scheduler.h"

#include <QColor>
#include <array>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace rv {

class Pasteboard;
class Workspace;

// What the clipboard window shows and does, one per window: the search, the chip and the copied
// card are its own; everything else is derived afresh from the history on each of its changes,
// and handed to the three columns, which change only the rows that differ. The view only lays
// out what this computes.
class ClipboardWindowModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the clipboard window's controller")
    Q_PROPERTY(rv::ClipboardStore *store READ store CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY listChanged)
    // A filter's raw value: "all", "pinned", "text", "link" or "image".
    Q_PROPERTY(QString filter READ filterName WRITE setFilterName NOTIFY listChanged)
    // Each {raw, label, symbol, active}, in chip order.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY listChanged)
    // The three ClipCardColumns of cards (see card()): the shown clip i is in column i mod 3.
    Q_PROPERTY(QVariantList columns READ columnModels CONSTANT)
    // Every clip of the history, whatever the chip and the search.
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY listChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged)
    // The card copied last (upper-case UUID text), empty when none; its fill is copiedFill.
    Q_PROPERTY(QString copiedId READ copiedId NOTIFY copiedIdChanged)
    Q_PROPERTY(QColor copiedFill READ copiedFill CONSTANT)

public:
    static constexpr int columnCount = 3;
    static constexpr int textLines = 8;
    static constexpr int linkLines = 2;

    ClipboardWindowModel(ClipboardStore &store, Scheduler &scheduler, Pasteboard &pasteboard, Workspace &workspace,
                         QObject *parent = nullptr);

    ClipboardStore *store() const { return m_store; }
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    ClipFilter filter() const { return m_filter; }
    void setFilter(ClipFilter filter);
    QString filterName() const;
    void setFilterName(const QString &raw);

    const QList<ClipItem> &shown() const { return m_shown; }
    QVariantList chips() const;
    const ClipCardColumn &column(int index) const { return *m_columns.at(index); }
    QVariantList columnModels() const;
    int count() const;
    bool isEmpty() const { return m_shown.isEmpty(); }
    QString emptyText() const;
    QString copiedId() const { return m_copied.id(); }
    static QColor copiedFill();

    // {id, tint, fill, border, kindSymbol, pinned, pinSymbol, pinColor, pinRotation, pinLabel,
    //  content ("swatch", "link", "image" or "text"), swatch, title, text, lines}. A swatch shows
    // `title` (the code in upper case) under it; a link shows `title` (its host, or the whole
    // text) over `text`, the start of the text that `lines` lines can show; "image" is a picture
    // that, when it cannot be read, leaves the card empty.
    QVariantMap card(const ClipItem &clip) const;

    // Copies the clip back; only a copy that took place turns its card green.
    Q_INVOKABLE void copy(const QString &id);
    Q_INVOKABLE void togglePin(const QString &id);
    // Deletes every clip that is not pinned, shown or not.
    Q_INVOKABLE void clearUnpinned();
    // The card's menu, built now (see ClipContextMenu).
    Q_INVOKABLE QVariantList menu(const QString &id);
    // An action of the menu built last: "pin", "copy", "open", "transform.<raw>", "remove".
    Q_INVOKABLE void choose(const QString &action);

Q_SIGNALS:
    void listChanged();
    void copiedIdChanged();

private:
    void refresh();
    std::optional<ClipItem> clip(const QString &id) const;

    QPointer<ClipboardStore> m_store;
    Pasteboard &m_pasteboard;
    Workspace &m_workspace;
    QString m_query;
    ClipFilter m_filter = ClipFilter::All;
    CopiedMark m_copied;
    ClipAgeClock m_ages;
    ClipContextMenu m_menu;
    QList<ClipItem> m_shown;
    std::array<ClipCardColumn *, columnCount> m_columns{};
};

} // namespace rv
