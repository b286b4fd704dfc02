#pragma once
#include <QString>
#include <optional>

namespace rv {

// The two applications of the sibling-app link, named by their application identifiers (the
// D-Bus names they own on the session bus).
enum class PeldaJexApp { pelda, jex };

namespace peldaJexApp {

QString rawValue(PeldaJexApp app);
// Any other text is not one of the two applications.
std::optional<PeldaJexApp> fromRawValue(const QString &raw);
PeldaJexApp peer(PeldaJexApp app);

} // namespace peldaJexApp

} // namespace rv
