#include "ui/Haptics.h"

#include "infra/PrefsStore.h"
#include "infra/UserDefaults.h"

namespace rv::Haptics {

PrefsStore &prefs()
{
    static PrefsStore store(QStringLiteral("rodudovirer"), UserDefaults::standard());
    return store;
}

bool perform(const PrefsStore &store)
{
    return store.boolean(QStringLiteral("hapticsOn"), false);
}

} // namespace rv::Haptics
