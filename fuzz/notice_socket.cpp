// One connection's bytes on the sibling app's notice socket: a notice, cleaned as the listener
// cleans it before showing, or a presence message of the handshake.
#include "siblinglink/PeldaJexAnnouncement.h"
#include "siblinglink/PeldaJexMessage.h"

#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject()) {
        if (const std::optional<rv::PeldaJexAnnouncement> notice = rv::announcementFromJson(document.object()))
            notice->sanitized();
    }
    rv::decodePresence(bytes);
    return 0;
}
