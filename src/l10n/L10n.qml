pragma Singleton

import QtQuick
import RodudoVirer

// The interface texts for the views: `L10n.t("Copiar")`. Each text is read with the language in
// force, so every binding that shows one shows it again, in the new language, when it changes.
QtObject {
    function t(key: string): string {
        return L10nTexts.textIn(L10nTexts.language, key)
    }
}
