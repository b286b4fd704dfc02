#include "music/LockScreenMusicStatus.h"

namespace rv {

LockScreenMusicStatus &LockScreenMusicStatus::shared()
{
    static LockScreenMusicStatus status;
    return status;
}

void LockScreenMusicStatus::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    Q_EMIT failedChanged();
}

} // namespace rv
