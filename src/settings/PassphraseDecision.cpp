/*
 * Checks the answer in a fixed order: a cancelled prompt, then differing fields, then an empty
 * passphrase.
 */
#include "settings/PassphraseDecision.h"

namespace rv {

PassphraseDecision PassphraseDecision::decide(bool continued, const QString &first, const QString &second, bool confirm)
{
    if (!continued)
        return {};
    if (confirm
        && first.normalized(QString::NormalizationForm_C) != second.normalized(QString::NormalizationForm_C))
        return {std::nullopt, true};
    // Two empty fields match, so they give no passphrase and no warning.
    if (first.isEmpty())
        return {};
    return {first, false};
}

} // namespace rv
