/*
 * Builds the entries of a clip's context menu and computes its text transforms up front, so an
 * entry without a result is disabled and a chosen one is answered from memory. build() replaces
 * the remembered clip and results together; isTransform() and transformResult() then interpret the
 * chosen action. They answer for the latest build only, so a choice must be read before another
 * menu is built. openImage() stands apart and uses only what it is handed.
 */
#include "clipboard/ClipContextMenu.h"

#include "clipboard/ClipTransform.h"
#include "clipboard/ClipboardStore.h"
#include "l10n/L10n.h"
#include "platform/Workspace.h"
#include "ui/MenuEntry.h"

namespace rv {

namespace {

const QString transformPrefix = QStringLiteral("transform.");

} // namespace

QVariantList ClipContextMenu::build(const ClipboardStore &store, const ClipItem &clip, Extras extras)
{
    m_clip = clip;
    // Left in place, the previous clip's results would answer for this one: a transform that now
    // has no result inserts nothing and so would not overwrite the old text.
    m_transformResults.clear();
    const bool tab = extras == Extras::SnippetAndQueue;

    QVariantList entries;
    entries.append(menuEntry(QStringLiteral("pin"), clip.isPinned() ? L10n::t(QStringLiteral("Desafixar"))
                                                                     : L10n::t(QStringLiteral("Fixar"))));
    entries.append(menuEntry(QStringLiteral("copy"), L10n::t(QStringLiteral("Copiar"))));
    if (clip.kind == ClipKind::Image) {
        if (store.hasPicture(clip))
            entries.append(menuEntry(QStringLiteral("open"), L10n::t(QStringLiteral("Abrir"))));
    } else if (clip.text) {
        if (tab)
            entries.append(menuSeparator());
        QVariantList transforms;
        for (const ClipTransform transform : clipTransform::allCases()) {
            // The results are keyed by the full action, prefix included, so transformResult() can
            // look up the chosen action as it stands.
            const QString action = transformPrefix + clipTransform::rawValue(transform);
            const std::optional<QString> result = clipTransform::apply(transform, *clip.text);
            if (result)
                m_transformResults.insert(action, *result);
            transforms.append(menuEntry(action, clipTransform::label(transform), result.has_value()));
        }
        QVariantMap submenu = menuEntry(QStringLiteral("transform"), L10n::t(QStringLiteral("Transformar")));
        submenu.insert(QStringLiteral("items"), transforms);
        entries.append(submenu);
        if (tab) {
            entries.append(menuEntry(QStringLiteral("snippet"), L10n::t(QStringLiteral("Salvar como snippet"))));
            entries.append(menuEntry(QStringLiteral("queue"), L10n::t(QStringLiteral("Adicionar à fila"))));
        }
    }
    entries.append(menuSeparator());
    entries.append(menuEntry(QStringLiteral("remove"), L10n::t(QStringLiteral("Remover")), true, true));
    return entries;
}

bool ClipContextMenu::isTransform(const QString &action)
{
    // The dot in the prefix matters: the submenu's own action, "transform", does not match.
    return action.startsWith(transformPrefix);
}

std::optional<QString> ClipContextMenu::transformResult(const QString &action) const
{
    if (const auto result = m_transformResults.constFind(action); result != m_transformResults.cend())
        return *result;
    return std::nullopt;
}

bool ClipContextMenu::openImage(ClipboardStore &store, const ClipItem &clip, Workspace &workspace)
{
    // revealableURL() gives a file path here, hence fromLocalFile; with none, the opener is not
    // called and the answer is false.
    const std::optional<QString> path = store.revealableURL(clip);
    return path && workspace.open(QUrl::fromLocalFile(*path));
}

} // namespace rv
