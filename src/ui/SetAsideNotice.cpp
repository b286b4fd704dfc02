/*
 * Gathers the paths of set-aside copies from the followed stores and words them as one sentence
 * when asked. follow and the stores' signals feed add; dismiss empties the list and forgets the
 * records behind it. Since the text is built at each read, a language change only has to emit
 * textChanged.
 */
#include "ui/SetAsideNotice.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"

#include <QDir>

namespace rv {

SetAsideNotice::SetAsideNotice(QObject *parent)
    : QObject(parent)
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &SetAsideNotice::textChanged);
}

QString SetAsideNotice::textFor(const QStringList &copies)
{
    if (copies.isEmpty())
        return {};
    // The closing slash keeps a neighbouring folder from matching: with the home /home/me,
    // /home/me/a becomes ~/a, but /home/melon/a stays whole.
    const QString home = QDir::homePath() + QLatin1Char('/');
    QStringList places;
    for (const QString &copy : copies)
        places.append(copy.startsWith(home) ? QStringLiteral("~/") + copy.mid(home.size()) : copy);
    return L10n::t(QStringLiteral("Não consegui ler tudo o que estava guardado. Guardei uma cópia em %@."),
                   places.join(QStringLiteral(", ")));
}

void SetAsideNotice::dismiss()
{
    if (m_copies.isEmpty())
        return;
    m_copies.clear();
    for (const QString &kind : std::as_const(m_kinds))
        setAsideRecord::forget(kind);
    Q_EMIT textChanged();
}

void SetAsideNotice::add(const QStringList &copies)
{
    // A path may come both from the pending record and from the store, so it is listed once, and
    // the signal goes out only if the list grew.
    const qsizetype before = m_copies.size();
    for (const QString &copy : copies) {
        if (!m_copies.contains(copy))
            m_copies.append(copy);
    }
    if (m_copies.size() != before)
        Q_EMIT textChanged();
}

} // namespace rv
