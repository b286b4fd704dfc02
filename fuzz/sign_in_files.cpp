// A sign-in file of Claude's or Codex's command-line tool (or Claude's keyring item, which holds
// the same JSON), read as the usage meters read it for the token and account their requests
// carry in their headers.
#include "dockusage/ProviderUsageCredentials.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QDateTime now(QDate(2026, 3, 7), QTime(0, 0), Qt::UTC);
    for (const rv::DockUsageProvider provider : {rv::DockUsageProvider::claude, rv::DockUsageProvider::codex}) {
        try {
            rv::ProviderUsageCredentials::decode(bytes, provider, now);
        } catch (const rv::ProviderUsageProblem &) {
        }
    }
    return 0;
}
