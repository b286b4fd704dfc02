// One connection's whole message on the single-instance socket, as the running program reads it
// from a later launch: a reopen, or links one a line, each then turned into a command.
#include "app/SingleInstance.h"
#include "notch/PeldaCommand.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QUrl &link : rv::SingleInstance::request(message).links)
        rv::PeldaCommand::parse(link);
    return 0;
}
