#include "agenda/MeetingLinkDetector.h"

#include <QRegularExpression>

namespace rv::MeetingLinkDetector {

namespace {

// A link with a scheme ("https://…"), or a bare host name with an optional port and path
// ("zoom.us/j/123"). Neither may start inside a word, an e-mail address or another link's path.
const QRegularExpression &linkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@.\-/])(?:([a-z][a-z0-9+.\-]*://[^\s<>"'`]+))"
                       R"(|((?:[a-z0-9](?:[a-z0-9\-]*[a-z0-9])?\.)+[a-z]{2,}(?::\d{1,5})?(?:[/?#][^\s<>"'`]*)?)))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Sentence punctuation after a link belongs to the sentence, and a closing bracket belongs to
// the link only when the link opened it.
QString trimTrailingPunctuation(QString link)
{
    while (!link.isEmpty()) {
        const QChar last = link.back();
        const bool closer = last == QLatin1Char(')') || last == QLatin1Char(']');
        if (closer) {
            const QChar opener = last == QLatin1Char(')') ? QLatin1Char('(') : QLatin1Char('[');
            if (link.count(opener) >= link.count(last))
                break;
        } else if (!QStringLiteral(".,;:!?'\"").contains(last)) {
            break;
        }
        link.chop(1);
    }
    return link;
}

bool isWebLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

std::optional<MeetingLink> asMeetingLink(const QUrl &url)
{
    if (!isWebLink(url) || url.host().isEmpty())
        return std::nullopt;
    if (const auto provider = matchMeetingHost(url.host()))
        return MeetingLink{url, *provider};
    return std::nullopt;
}

std::optional<MeetingLink> firstLink(const QString &text)
{
    auto matches = linkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const bool hasScheme = match.capturedLength(1) > 0;
        const QString written = trimTrailingPunctuation(match.captured(hasScheme ? 1 : 2));
        const QUrl url(hasScheme ? written : QStringLiteral("https://") + written, QUrl::TolerantMode);
        if (auto link = asMeetingLink(url))
            return link;
    }
    return std::nullopt;
}

} // namespace

std::optional<MeetingLink> detect(const QUrl &url, const QString &location, const QString &notes)
{
    if (auto link = asMeetingLink(url))
        return link;
    for (const QString *text : {&location, &notes}) {
        if (text->isEmpty())
            continue;
        if (auto link = firstLink(*text))
            return link;
    }
    return std::nullopt;
}

} // namespace rv::MeetingLinkDetector
