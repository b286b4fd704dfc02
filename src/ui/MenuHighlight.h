#pragma once
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The line of a menu or submenu that the keyboard and the pointer share: the pointer takes it to
// the line it comes onto, Up and Down move it over the lines that can be chosen (round from one
// end to the other), Return chooses it. A separator or a disabled line is never highlighted.
class MenuHighlight : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The menu's entries, as its lines read them (see MenuEntry.h).
    Q_PROPERTY(QVariantList entries READ entries WRITE setEntries NOTIFY entriesChanged)
    // The highlighted line, or -1.
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
public:
    using QObject::QObject;

    const QVariantList &entries() const { return m_entries; }
    // New entries keep the highlight where its line can still be chosen.
    void setEntries(const QVariantList &entries);
    int index() const { return m_index; }

    // Whether the line at `index` can be chosen: an entry that is neither a separator nor disabled.
    Q_INVOKABLE bool choosable(int index) const;
    // Moves to the next line that can be chosen, down (`by` 1) or up (-1); with none highlighted,
    // to the first or the last.
    Q_INVOKABLE void step(int by);
    // The line at `index`, when it can be chosen; otherwise none.
    Q_INVOKABLE void select(int index);
    // The pointer left the line at `index`: the highlight goes with it.
    Q_INVOKABLE void leave(int index);
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void entriesChanged();
    void indexChanged();

private:
    void setIndex(int index);

    QVariantList m_entries;
    int m_index = -1;
};

} // namespace rv
