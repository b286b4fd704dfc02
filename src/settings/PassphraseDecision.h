#pragma once
#include <QString>
#include <optional>

namespace rv {

// What the passphrase prompt's answer means: the passphrase to use (exactly as typed) or none,
// and whether to warn that the two fields differ.
struct PassphraseDecision
{
    std::optional<QString> passphrase;
    bool warnMismatch = false;

    // `confirm`: the prompt had a second field. The fields are compared after NFC normalisation,
    // so one word typed with composed or decomposed accents matches.
    static PassphraseDecision decide(bool continued, const QString &first, const QString &second, bool confirm);
};

} // namespace rv
