/*
 * Builds the feedback mail's link: the address is checked as a mail recipient, then the translated
 * subject and the untranslated body are joined to it, each percent-encoded on its own so that only
 * the link's own separators stay bare.
 */
#include "settings/FeedbackMail.h"

#include "l10n/L10n.h"

namespace rv::feedbackMail {

QString component(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!$'()*,;:@"));
}

QString body(const QString &version, const QString &build, const QString &system)
{
    return QStringLiteral("(escreva seu feedback aqui)\n\n\n——\nTesmar Pelda ") + version + QStringLiteral(" (build ")
           + (build.isEmpty() ? QStringLiteral("0") : build) + QStringLiteral(") · ") + system;
}

QString subject(const QString &version)
{
    return L10n::t(QStringLiteral("Feedback — Tesmar Pelda %@"), version);
}

QUrl link(const QString &address, const QString &version, const QString &build, const QString &system)
{
    // An address such as "a?cc=b" parses with a query and is refused, since the subject added
    // after it would no longer start the query.
    const QUrl recipient(QStringLiteral("mailto:") + address, QUrl::StrictMode);
    if (address.isEmpty() || !recipient.isValid() || recipient.hasQuery() || recipient.hasFragment())
        return {};
    return QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?subject=") + component(subject(version))
                    + QStringLiteral("&body=") + component(body(version, build, system)),
                QUrl::StrictMode);
}

} // namespace rv::feedbackMail
