#pragma once
#include "pelda/PeldaDropResult.h"

#include <QObject>
#include <QPointF>
#include <optional>

namespace rv {

class ClipboardStore;
class PeldaStore;

// The island that holds the Pelda tab, as the tab sees it: the store it shows, the file drag over
// the island and what the last drop kept, and what the tab asks of the island. The island makes
// one that lives as long as it does and hands it to each Pelda tab it builds.
class PeldaHost : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual PeldaStore &store() const = 0;
    // The history that must leave out the files the tab shares onto the clipboard.
    virtual ClipboardStore &clipboard() const = 0;
    // Files are being dragged over the island.
    virtual bool dropActive() const = 0;
    // Where the drag's pointer is over the island, 0 to 1 across and down.
    virtual QPointF dragProgress() const = 0;
    // What the last drop kept and failed to keep, until it is forgotten.
    virtual std::optional<PeldaDropResult> dropResult() const = 0;
    virtual void forgetDropResult() = 0;
    // The island's "Copiado" notice, after the tab put files on the clipboard.
    virtual void tellCopied() = 0;

Q_SIGNALS:
    void dropActiveChanged();
    void dragProgressChanged();
    void dropResultChanged();
};

} // namespace rv
