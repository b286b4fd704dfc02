// A link handed to the program, on the command line or by a later launch over the instance
// socket: one link a line, each read strictly and turned into a command.
#include "notch/PeldaCommand.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &line : bytes.split('\n')) {
        const QUrl url(QString::fromUtf8(line.trimmed()), QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty())
            rv::PeldaCommand::parse(url);
    }
    return 0;
}
