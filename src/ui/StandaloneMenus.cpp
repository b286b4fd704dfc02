/*
 * Builds the two menus of the standalone windows as plain variant data and carries out their edit
 * actions. The menus are held as a ready list that is rebuilt and announced whenever the language
 * changes. The edit half keeps no state: it recognises a text field by its meta-object, decides
 * from its properties whether an action applies, and then calls the field's method of the same
 * name.
 */
#include "ui/StandaloneMenus.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "ui/MenuEntry.h"

#include <QKeySequence>
#include <QMetaObject>

namespace rv {

namespace {

QVariantMap entry(const char *action, const QString &label, const QKeySequence &keys)
{
    QVariantMap line = menuEntry(QString::fromLatin1(action), label);
    line.insert(QStringLiteral("shortcut"), keys.toString(QKeySequence::NativeText));
    return line;
}

QVariantMap menu(const QString &title, const QVariantList &entries)
{
    return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("entries"), entries}};
}

} // namespace

StandaloneMenus::StandaloneMenus(QObject *parent)
    : QObject(parent)
    , m_menus(build())
{
    // With this as context the connection ends with the object. The list is replaced before the
    // signal, because a binding reads menus again as soon as it is told.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, [this] {
        m_menus = build();
        Q_EMIT menusChanged();
    });
}

QVariantList StandaloneMenus::build()
{
    // The application menu's own title is the program's name, in both languages. "Sair" and
    // "Colar" have no English text of their own: they read the same in both.
    return {menu(QStringLiteral("Tesmar Pelda"),
                 {entry("settings", L10n::t(QStringLiteral("Configurações")) + QStringLiteral("…"),
                        QKeySequence(Qt::CTRL | Qt::Key_Comma)),
                  menuSeparator(), entry("hide", L10n::t(QStringLiteral("Ocultar Pelda")), QKeySequence(Qt::CTRL | Qt::Key_H)),
                  entry("quit", L10n::t(QStringLiteral("Sair")), QKeySequence(Qt::CTRL | Qt::Key_Q))}),
            menu(L10n::t(QStringLiteral("Editar")),
                 {entry("undo", L10n::t(QStringLiteral("Desfazer")), QKeySequence(Qt::CTRL | Qt::Key_Z)),
                  entry("redo", L10n::t(QStringLiteral("Refazer")), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)),
                  menuSeparator(), entry("cut", L10n::t(QStringLiteral("Recortar")), QKeySequence(Qt::CTRL | Qt::Key_X)),
                  entry("copy", L10n::t(QStringLiteral("Copiar")), QKeySequence(Qt::CTRL | Qt::Key_C)),
                  entry("paste", L10n::t(QStringLiteral("Colar")), QKeySequence(Qt::CTRL | Qt::Key_V)),
                  entry("selectAll", L10n::t(QStringLiteral("Selecionar tudo")), QKeySequence(Qt::CTRL | Qt::Key_A))})};
}

namespace standaloneMenus {

namespace {

// A text field of Qt Quick (TextInput, TextEdit and the controls made of them).
bool isTextField(const QObject *object)
{
    // indexOfMethod matches a full normalised signature, so the parentheses are needed. The null
    // test lets callers pass the focus of a window where nothing has it.
    return object && object->metaObject()->indexOfMethod("selectAll()") >= 0
        && object->metaObject()->indexOfProperty("selectedText") >= 0;
}

bool flag(const QObject *object, const char *name)
{
    // A property the object lacks reads as an invalid QVariant, hence false.
    return object->property(name).toBool();
}

} // namespace

bool isEditAction(const QString &action)
{
    // These strings are also the method names that edit() invokes, so a new action must match a
    // method of the field.
    static const QStringList actions{QStringLiteral("undo"), QStringLiteral("redo"),  QStringLiteral("cut"),
                                     QStringLiteral("copy"), QStringLiteral("paste"), QStringLiteral("selectAll")};
    return actions.contains(action);
}

bool canEdit(const QObject *focus, const QString &action)
{
    // Past this line focus is not null, so the reads below need no test of their own.
    if (!isTextField(focus) || !isEditAction(action))
        return false;
    const bool selected = !focus->property("selectedText").toString().isEmpty();
    const bool editable = !flag(focus, "readOnly");
    if (action == QLatin1String("undo"))
        return flag(focus, "canUndo");
    if (action == QLatin1String("redo"))
        return flag(focus, "canRedo");
    if (action == QLatin1String("cut"))
        return selected && editable;
    if (action == QLatin1String("copy"))
        return selected;
    if (action == QLatin1String("paste"))
        return editable && flag(focus, "canPaste");
    // Only selectAll is left here; it needs neither a selection nor an editable field.
    return true;
}

void edit(QObject *focus, const QString &action)
{
    if (canEdit(focus, action))
        QMetaObject::invokeMethod(focus, action.toLatin1().constData());
}

} // namespace standaloneMenus
} // namespace rv
