#pragma once
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <optional>

namespace rv {

// The notes window's menus of a row, a folder chip and the toolbar's folder button, and what the
// menu built last was for until one of its entries is chosen. Entries are {action, label,
// destructive}; a submenu holds its own entries in `items`.
class NoteMenus
{
public:
    // What a chosen entry asks for.
    struct Choice
    {
        enum class Kind { Move, Lock, Unlock, Delete, RemoveFolder };
        Kind kind;
        // The note acted on; null for RemoveFolder.
        QUuid note;
        // Move: the folder the note goes into. RemoveFolder: the folder removed.
        QString folder;
    };

    // One "move.<index>" entry per folder, for the note (none: entries that move nothing).
    QVariantList folderMenu(const QStringList &folders, std::optional<QUuid> note);
    // "removeFolder"; no entries for "Todas" ("") and "Geral".
    QVariantList chipMenu(const QString &folder);
    // The "Mover para" submenu of every folder, "Bloquear" or (for a locked note) "Desbloquear",
    // a separator and "Excluir".
    QVariantList rowMenu(const QStringList &folders, std::optional<QUuid> note, bool locked);

    // What an action of the menu built last asks for: "move.<index of the folder>", "lock",
    // "unlock", "delete", "removeFolder"; none for an action that menu did not offer.
    std::optional<Choice> choice(const QString &action) const;

private:
    QVariantList folderEntries(const QStringList &folders);

    std::optional<QUuid> m_note;
    QStringList m_folders;
    QString m_folder;
};

} // namespace rv
