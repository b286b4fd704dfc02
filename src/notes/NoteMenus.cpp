#include "notes/NoteMenus.h"

#include "l10n/L10n.h"
#include "notes/NoteItem.h"
#include "ui/MenuEntry.h"

#include <QVariantMap>

namespace rv {

namespace {

const QString movePrefix = QStringLiteral("move.");

} // namespace

QVariantList NoteMenus::folderMenu(const QStringList &folders, std::optional<QUuid> note)
{
    m_folder.clear();
    m_note = note;
    return folderEntries(folders);
}

QVariantList NoteMenus::folderEntries(const QStringList &folders)
{
    m_folders = folders;
    QVariantList entries;
    for (qsizetype i = 0; i < m_folders.size(); ++i)
        entries.append(menuEntry(movePrefix + QString::number(i), m_folders.at(i)));
    return entries;
}

QVariantList NoteMenus::chipMenu(const QString &folder)
{
    m_note.reset();
    m_folder = folder;
    if (folder.isEmpty() || folder == NoteItem::defaultFolder())
        return {};
    return {menuEntry(QStringLiteral("removeFolder"), L10n::t(QStringLiteral("Excluir pasta")), true, true)};
}

QVariantList NoteMenus::rowMenu(const QStringList &folders, std::optional<QUuid> note, bool locked)
{
    m_folder.clear();
    m_note = note;
    QVariantMap move = menuEntry(QStringLiteral("move"), L10n::t(QStringLiteral("Mover para")));
    move.insert(QStringLiteral("items"), folderEntries(folders));
    return {move,
            locked ? menuEntry(QStringLiteral("unlock"), L10n::t(QStringLiteral("Desbloquear")))
                   : menuEntry(QStringLiteral("lock"), L10n::t(QStringLiteral("Bloquear"))),
            menuSeparator(),
            menuEntry(QStringLiteral("delete"), L10n::t(QStringLiteral("Excluir")), true, true)};
}

std::optional<NoteMenus::Choice> NoteMenus::choice(const QString &action) const
{
    using Kind = Choice::Kind;
    if (action == QLatin1String("removeFolder")) {
        if (m_folder.isEmpty())
            return std::nullopt;
        return Choice{Kind::RemoveFolder, QUuid(), m_folder};
    }
    if (!m_note)
        return std::nullopt;
    if (action.startsWith(movePrefix)) {
        bool ok = false;
        const int index = action.mid(movePrefix.size()).toInt(&ok);
        if (!ok || index < 0 || index >= m_folders.size())
            return std::nullopt;
        return Choice{Kind::Move, *m_note, m_folders.at(index)};
    }
    if (action == QLatin1String("lock"))
        return Choice{Kind::Lock, *m_note, QString()};
    if (action == QLatin1String("unlock"))
        return Choice{Kind::Unlock, *m_note, QString()};
    if (action == QLatin1String("delete"))
        return Choice{Kind::Delete, *m_note, QString()};
    return std::nullopt;
}

} // namespace rv
