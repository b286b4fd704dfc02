// The now-playing helper's output stream: one JSON line per change, merged into the state the
// music section reads its title, times and artwork from.
#include "music/NowPlayingMessage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    QJsonObject state;
    for (const QByteArray &line : bytes.split('\n')) {
        std::optional<QJsonObject> merged = rv::NowPlayingMessage::merged(state, QString::fromUtf8(line));
        if (!merged)
            continue;
        state = std::move(*merged);
        rv::NowPlayingMessage::read(state);
        rv::NowPlayingMessage::artworkBytes(state);
    }
    return 0;
}
