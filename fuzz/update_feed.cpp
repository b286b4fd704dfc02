// The update feed's reply, and the choice of the release to offer from it.
#include "updater/UpdateFeed.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray reply(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<QList<rv::updateFeed::Release>> releases = rv::updateFeed::parse(reply)) {
        rv::updateFeed::newestOffered(*releases, QStringLiteral("0.3.0"), {QStringLiteral("beta")});
        for (const rv::updateFeed::Release &release : *releases)
            rv::updateFeed::compareVersions(release.version, QStringLiteral("1.2.3"));
    }
    return 0;
}
