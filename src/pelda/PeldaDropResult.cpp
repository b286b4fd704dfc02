/*
 * Turns the two counts of a drop into display text, taking the first case that matches.
 */
#include "pelda/PeldaDropResult.h"

#include "l10n/L10n.h"

namespace rv {

QString PeldaDropResult::toastText() const
{
    // Tested before the singular: stored 1, failed 2 shows both counts.
    if (failed >= 1)
        return L10n::t(QStringLiteral("%d salvos · %d falhas"), stored, failed);
    if (stored == 1)
        return L10n::t(QStringLiteral("Na prateleira"));
    return L10n::t(QStringLiteral("%d na prateleira"), stored);
}

QString PeldaDropResult::message() const
{
    // Tested before the mixed case: stored 0, failed 3 asks for another try.
    if (stored == 0)
        return L10n::t(QStringLiteral("Não foi possível guardar os arquivos. Tente arrastar novamente."));
    if (failed > 0)
        return L10n::t(QStringLiteral("%d guardados. %d não puderam ser copiados."), stored, failed);
    if (stored == 1)
        return L10n::t(QStringLiteral("Arquivo guardado na Pelda."));
    return L10n::t(QStringLiteral("%d arquivos guardados na Pelda."), stored);
}

} // namespace rv
