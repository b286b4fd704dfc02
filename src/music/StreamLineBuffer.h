#pragma once
#include <QByteArray>
#include <QStringList>

#include "nowplaying/NowPlayingProtocol.h"

namespace rv {

// Cuts the helper's output into lines. Bytes after the last line feed wait for the next chunk.
// A line that is not UTF-8, blank (spaces and tabs only) or longer than the limit is dropped; an
// overlong line is dropped as it arrives, so its bytes are never held beyond the limit.
class StreamLineBuffer
{
public:
    explicit StreamLineBuffer(qsizetype maxLineBytes = nowplaying::maxLineBytes);

    // The complete lines that this chunk finished, in arrival order.
    QStringList append(const QByteArray &chunk);

private:
    qsizetype m_maxLineBytes;
    QByteArray m_data;
    bool m_discarding = false;
};

} // namespace rv
