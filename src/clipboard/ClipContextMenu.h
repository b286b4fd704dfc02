#pragma once
#include "clipboard/ClipItem.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>

namespace rv {

class ClipboardStore;
class Workspace;

// The context menu of a clip card, shared by the island's tab and the clipboard window, and what
// the menu built last remembers until one of its entries is chosen.
//
// Entries are {action, label, enabled, destructive}: "pin", "copy", "open" (image clips whose
// picture can be read), a "transform" submenu holding its own entries in `items` (other clips
// with a text; each "transform.<raw>" is disabled when it has no result), "separator" and
// "remove". Building writes nothing: the viewable copy of a picture is made only when "open" is
// chosen.
class ClipContextMenu
{
public:
    // The island's tab also saves a text as a snippet ("snippet") and queues it ("queue").
    enum class Extras { None, SnippetAndQueue };

    QVariantList build(const ClipboardStore &store, const ClipItem &clip, Extras extras);

    // The clip of the menu built last.
    const std::optional<ClipItem> &clip() const { return m_clip; }
    static bool isTransform(const QString &action);
    // The result a transform entry of the menu built last computed; none when it was disabled.
    std::optional<QString> transformResult(const QString &action) const;

    // Writes the clip's private viewable copy and hands it to the opener. Nothing is opened when
    // the copy cannot be written.
    static bool openImage(ClipboardStore &store, const ClipItem &clip, Workspace &workspace);

private:
    std::optional<ClipItem> m_clip;
    QHash<QString, QString> m_transformResults;
};

} // namespace rv
