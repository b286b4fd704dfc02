/*
 * Converts between the two applications and their identifier texts; both directions read the same
 * two constants, which keeps them inverse.
 */
#include "siblinglink/PeldaJexApp.h"

namespace rv::peldaJexApp {

namespace {
const QString peldaId = QStringLiteral("app.tesmar.rodudovirer");
const QString jexId = QStringLiteral("app.tesmar.jex");
} // namespace

QString rawValue(PeldaJexApp app)
{
    return app == PeldaJexApp::pelda ? peldaId : jexId;
}

std::optional<PeldaJexApp> fromRawValue(const QString &raw)
{
    // The match is exact, letter case included.
    if (raw == peldaId)
        return PeldaJexApp::pelda;
    if (raw == jexId)
        return PeldaJexApp::jex;
    return std::nullopt;
}

PeldaJexApp peer(PeldaJexApp app)
{
    return app == PeldaJexApp::pelda ? PeldaJexApp::jex : PeldaJexApp::pelda;
}

} // namespace rv::peldaJexApp
