#pragma once
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The menus of every standalone window's menu bar: the application menu ("Configurações…",
// "Ocultar Pelda", "Sair") and the edit menu. Each menu is {title, entries}; each entry {action,
// label, shortcut} or a separator. Made for the engine the windows are built on (the program has
// one) and shared by every window; made again in the new language when the interface language
// changes, so that the menus read as the windows under them do.
class StandaloneMenus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList menus READ menus NOTIFY menusChanged)
public:
    explicit StandaloneMenus(QObject *parent = nullptr);

    const QVariantList &menus() const { return m_menus; }
    // The menus in the language in force now.
    static QVariantList build();

Q_SIGNALS:
    void menusChanged();

private:
    QVariantList m_menus;
};

} // namespace rv

namespace rv::standaloneMenus {

// The actions of the edit menu are the text field's own: undo, redo, cut, copy, paste, selectAll.
bool isEditAction(const QString &action);
// Whether the edit action can act on `focus` now: a text field that can undo or redo, has a
// selection to copy (and to cut, when editable) or something to paste, or any text field for
// "select all". Nothing else takes them.
bool canEdit(const QObject *focus, const QString &action);
// Runs the edit action on `focus` when it can act there.
void edit(QObject *focus, const QString &action);

} // namespace rv::standaloneMenus
