#pragma once
#include "pelda/PeldaDropResult.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <optional>

namespace rv {

// A notice of the collapsed island: a symbol, an already translated text, the accent colour, what
// the notice is about, and the drop it reports when it reports one.
struct IslandToast
{
    Q_GADGET
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor tint MEMBER tint)
    Q_PROPERTY(Tap tap MEMBER tap)
    Q_PROPERTY(bool hasPeldaDrop READ hasPeldaDrop)
public:
    // What the notice concerns; nothing acts on it, a click only expands the island.
    enum class Tap { None, Clipboard };
    Q_ENUM(Tap)

    QString icon;
    QString text;
    QColor tint;
    Tap tap = Tap::None;
    std::optional<PeldaDropResult> peldaDrop;

    bool hasPeldaDrop() const { return peldaDrop.has_value(); }
    bool operator==(const IslandToast &) const = default;
};

using ToastTap = IslandToast::Tap;

} // namespace rv
