#pragma once
#include "pelda/PeldaItem.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The entries of the Pelda tab's menus, as the island's menus read them (see menuEntry).
namespace rv::peldaMenus {

// A kept file's menu: "share", "peek", "open", "reveal", the "stack" submenu (stackSubmenu), with
// `imageEntries` "removeBackground" and the "convert" submenu ("convert.png", "convert.jpeg"), and
// "remove".
QVariantList itemMenu(const PeldaItem &item, const QStringList &stackNames, bool imageEntries);
// Its "Pilha" submenu: "stack.<name>" for each stack but its own, "newStack", and for a stacked
// file "unstack".
QVariantList stackSubmenu(const PeldaItem &item, const QStringList &stackNames);
// The stack named by a "stack.<name>" entry; none for any other action.
std::optional<QString> chosenStack(const QString &action);
// A stack's menu: "export", "reveal", "rename", "ungroup" and "delete".
QVariantList stackMenu();
// The expiry menu: its disabled title, then each choice {action: the number of days, label,
// checked}.
QVariantList expiryMenu(int currentDays);

} // namespace rv::peldaMenus
