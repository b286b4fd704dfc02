/*
 * Builds the menus as lists of maps and reads a chosen stack back from its action. Labels are
 * translated, while actions are fixed identifiers that do not change with the language. A stack's
 * name travels inside its action behind a shared prefix, which is cut off again when the choice is
 * read. Nothing is kept between calls: each list reflects only the arguments given.
 */
#include "pelda/PeldaMenus.h"

#include "infra/ShownText.h"
#include "l10n/L10n.h"
#include "ui/MenuEntry.h"

#include <utility>

namespace rv::peldaMenus {

namespace {

// The final dot keeps the submenu's own action, "stack", from reading as a stack's name.
const QString stackPrefix = QStringLiteral("stack.");

} // namespace

QVariantList itemMenu(const PeldaItem &item, const QStringList &stackNames, bool imageEntries)
{
    QVariantMap stack = menuEntry(QStringLiteral("stack"), L10n::t(QStringLiteral("Pilha")));
    // The submenu must be inserted before the map joins the list, which takes a copy.
    stack.insert(QStringLiteral("items"), stackSubmenu(item, stackNames));
    QVariantList entries{menuEntry(QStringLiteral("share"), L10n::t(QStringLiteral("Compartilhar…"))),
                         menuSeparator(),
                         menuEntry(QStringLiteral("peek"), L10n::t(QStringLiteral("Espiar"))),
                         menuEntry(QStringLiteral("open"), L10n::t(QStringLiteral("Abrir"))),
                         menuEntry(QStringLiteral("reveal"), L10n::t(QStringLiteral("Revelar no Finder"))),
                         menuSeparator(),
                         stack};
    if (imageEntries) {
        // The formats' names are the same in every language.
        QVariantMap convert = menuEntry(QStringLiteral("convert"), L10n::t(QStringLiteral("Converter")));
        convert.insert(QStringLiteral("items"), QVariantList{menuEntry(QStringLiteral("convert.png"), QStringLiteral("PNG")),
                                                             menuEntry(QStringLiteral("convert.jpeg"), QStringLiteral("JPEG"))});
        entries << menuSeparator() << menuEntry(QStringLiteral("removeBackground"), L10n::t(QStringLiteral("Remover fundo")))
                << convert;
    }
    entries << menuSeparator()
            << menuEntry(QStringLiteral("remove"), L10n::t(QStringLiteral("Remover")), true, true);
    return entries;
}

QVariantList stackSubmenu(const PeldaItem &item, const QStringList &stackNames)
{
    QVariantList entries;
    // Stack names are the user's own words: shown as they are, cut to a title's length.
    for (const QString &name : stackNames) {
        // A loose item has no stack and so differs from every name: all are offered. An item in
        // "A", with "A" and "B" known, is offered only "B". The action carries the whole name, so
        // a shortened label does not change which stack is chosen.
        if (name != item.stack)
            entries.append(menuEntry(stackPrefix + name, shownText::title(name).toString()));
    }
    entries.append(menuEntry(QStringLiteral("newStack"), L10n::t(QStringLiteral("Nova pilha…"))));
    if (item.stack)
        entries << menuSeparator() << menuEntry(QStringLiteral("unstack"), L10n::t(QStringLiteral("Tirar da pilha")));
    return entries;
}

std::optional<QString> chosenStack(const QString &action)
{
    if (!action.startsWith(stackPrefix))
        return std::nullopt;
    // Only the prefix goes, so dots in a name survive: "stack.a.b" gives "a.b". A bare "stack."
    // gives an empty name, which is not the same as none.
    return action.mid(stackPrefix.size());
}

QVariantList stackMenu()
{
    return {menuEntry(QStringLiteral("export"), L10n::t(QStringLiteral("Exportar pilha…"))),
            menuEntry(QStringLiteral("reveal"), L10n::t(QStringLiteral("Revelar no Finder"))),
            menuEntry(QStringLiteral("rename"), L10n::t(QStringLiteral("Renomear…"))),
            menuEntry(QStringLiteral("ungroup"), L10n::t(QStringLiteral("Desagrupar"))),
            menuSeparator(),
            menuEntry(QStringLiteral("delete"), L10n::t(QStringLiteral("Apagar pilha")), true, true)};
}

QVariantList expiryMenu(int currentDays)
{
    // The heading is a disabled row whose action is not a number, unlike the choices below.
    QVariantList choices{QVariantMap{{QStringLiteral("action"), QStringLiteral("title")},
                                     {QStringLiteral("label"), L10n::t(QStringLiteral("Expirar soltos"))},
                                     {QStringLiteral("enabled"), false}}};
    const std::pair<const char *, int> table[] = {{"Nunca", 0}, {"7 dias", 7}, {"30 dias", 30}};
    // Days outside the table leave every choice unchecked: 7 checks the second, 10 checks none.
    for (const auto &[label, days] : table)
        choices.append(QVariantMap{{QStringLiteral("action"), QString::number(days)},
                                   {QStringLiteral("label"), L10n::t(QString::fromUtf8(label))},
                                   {QStringLiteral("checked"), days == currentDays}});
    return choices;
}

} // namespace rv::peldaMenus
