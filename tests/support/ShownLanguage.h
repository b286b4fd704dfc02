#pragma once
#include "l10n/EnglishTable.h"
#include "l10n/L10n.h"
#include "l10n/LinuxTexts.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <optional>
#include <utility>

namespace rv::test {

// Tells texts read off a view that belong to the other interface language: a text that one of
// the program's keys shows in the other language, written out or filled in, and that this
// language shows differently. A text both languages show for some key (a name such as
// "Clipboard") is never taken for the other language.
class ShownLanguage
{
public:
    // A text in Portuguese and in English.
    using Forms = std::pair<QString, QString>;

    // `language` is "pt" or "en". `beyondTables` are texts the program shows from elsewhere than
    // its tables (such as its release notes).
    explicit ShownLanguage(const QString &language, const QList<Forms> &beyondTables = {})
    {
        const bool english = language == QLatin1String("en");
        QList<Forms> forms = beyondTables;
        for (const auto &pair : l10n::englishPairs())
            forms.append(inBoth(QString::fromUtf8(pair.key)));
        for (const auto &row : l10n::linuxTexts())
            forms.append(inBoth(QString::fromUtf8(row.key)));
        for (const auto &[portuguese, inEnglish] : forms) {
            const QString own = english ? inEnglish : portuguese;
            const QString foreign = english ? portuguese : inEnglish;
            m_own.insert(own);
            if (own == foreign)
                continue;
            m_foreign.insert(foreign);
            if (const auto pattern = filledIn(foreign))
                m_patterns.append({*pattern, filledIn(own)});
        }
        m_foreign -= m_own;
    }

    // Those of `shown` in the other language, each once, in the order given. A text an ellipsis
    // follows (a menu entry that opens a window, "Configurações…") is in the language of its words.
    QStringList foreignIn(const QStringList &shown) const
    {
        static const QChar ellipsis(0x2026);
        QStringList found;
        for (const QString &text : shown) {
            const QString composed = text.normalized(QString::NormalizationForm_C);
            const QString words = composed.endsWith(ellipsis) ? composed.chopped(1) : composed;
            if (!found.contains(text) && !m_own.contains(composed) && (isForeign(composed) || isForeign(words)))
                found.append(text);
        }
        return found;
    }

private:
    static Forms inBoth(const QString &key)
    {
        return {L10n::textIn(QStringLiteral("pt"), key), L10n::textIn(QStringLiteral("en"), key)};
    }

    bool isForeign(const QString &text) const
    {
        if (m_foreign.contains(text))
            return true;
        for (const auto &[foreign, own] : m_patterns) {
            if (foreign.match(text).hasMatch() && !(own && own->match(text).hasMatch()))
                return true;
        }
        return false;
    }

    // The text a format shows filled in with any values, as a whole-text pattern; none for a text
    // without specifiers or with too few words of its own to tell it (such as "%d min").
    static std::optional<QRegularExpression> filledIn(const QString &format)
    {
        static const QRegularExpression specifier(QStringLiteral("%(?:@|d|%)"));
        if (!format.contains(specifier))
            return std::nullopt;
        QString fixed = format;
        fixed.remove(specifier);
        if (fixed.count(QRegularExpression(QStringLiteral("\\p{L}"))) < 6)
            return std::nullopt;
        QString pattern;
        qsizetype from = 0;
        for (auto it = specifier.globalMatch(format); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            pattern += QRegularExpression::escape(format.mid(from, match.capturedStart() - from));
            const QString placeholder = match.captured();
            if (placeholder == QLatin1String("%@"))
                pattern += QStringLiteral(".+");
            else if (placeholder == QLatin1String("%d"))
                pattern += QStringLiteral("-?\\d+");
            else
                pattern += QLatin1Char('%');
            from = match.capturedEnd();
        }
        pattern += QRegularExpression::escape(format.mid(from));
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                  QRegularExpression::DotMatchesEverythingOption);
    }

    struct Pattern
    {
        QRegularExpression foreign;
        // The same key's own text filled in: a text both match is no sign of the other language.
        std::optional<QRegularExpression> own;
    };

    QSet<QString> m_own;
    QSet<QString> m_foreign;
    QList<Pattern> m_patterns;
};

} // namespace rv::test
