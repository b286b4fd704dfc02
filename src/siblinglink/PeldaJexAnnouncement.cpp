/*
 * Turns a notice into JSON and back, and prepares one for display. Reading checks structure only:
 * announcementFromJson wants the right types, a known sender and urgency and a valid date, but
 * does not judge text lengths, the action's URL scheme or the version number. sanitized() covers
 * the texts and the scheme, so a received notice needs both steps before it is shown, reading
 * first.
 */
#include "siblinglink/PeldaJexAnnouncement.h"

#include "infra/InternetDate.h"
#include "infra/WholeNumber.h"
#include "infra/WireValues.h"

#include <QTextBoundaryFinder>

namespace rv {

namespace {

bool isLineBreakOrTab(char32_t c)
{
    return c == 0x09 || (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isControlOrFormat(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

bool isTrimmedSpace(char32_t c)
{
    return c == 0x09 || QChar::category(c) == QChar::Separator_Space;
}

// Walks whole code points, not UTF-16 units, so a character outside the basic plane is judged and
// copied as one. The line-break test has to come first: tab, CR and LF are control characters too
// and would otherwise vanish, gluing two words together.
QString withoutControls(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toStdU32String()) {
        if (isLineBreakOrTab(c))
            out += QLatin1Char(' ');
        else if (!isControlOrFormat(c))
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

// Strips every Unicode space separator from the ends, the no-break space included, which the split
// on plain spaces in clean() leaves in place.
QString trimmed(const QString &text)
{
    const std::u32string scalars = text.toStdU32String();
    std::size_t begin = 0;
    std::size_t end = scalars.size();
    while (begin < end && isTrimmedSpace(scalars[begin]))
        ++begin;
    while (end > begin && isTrimmedSpace(scalars[end - 1]))
        --end;
    return QString::fromStdU32String(scalars.substr(begin, end - begin));
}

// Offsets (in UTF-16 units) where each user-perceived character begins.
QList<qsizetype> graphemeStarts(const QString &text)
{
    QList<qsizetype> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder gives -1 once it has no further boundary, and the end of the text is itself a
    // boundary; the two conditions keep both out, so the list's size is the number of characters
    // and empty text gives an empty list.
    for (qsizetype at = 0; at >= 0 && at < text.size(); at = finder.toNextBoundary())
        starts.append(at);
    return starts;
}

// Checks only that the text is a well-formed, non-empty URL under strict parsing; which schemes
// are acceptable is decided in sanitized().
std::optional<QUrl> urlFromJson(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return url;
}

std::optional<PeldaJexAnnouncement::Urgency> urgencyFromJson(const QJsonValue &value)
{
    // Comparing JSON values instead of texts makes a missing key or a non-string fail as an
    // unknown word does. The match is case-sensitive.
    if (value == QJsonValue(QStringLiteral("normal")))
        return PeldaJexAnnouncement::Urgency::normal;
    if (value == QJsonValue(QStringLiteral("important")))
        return PeldaJexAnnouncement::Urgency::important;
    return std::nullopt;
}

} // namespace

const QSet<QString> &PeldaJexAnnouncement::Action::allowedSchemes()
{
    // Entries are lower case because sanitized() lowers the scheme before looking it up.
    static const QSet<QString> schemes = {QStringLiteral("https"), QStringLiteral("rodudovirer"),
                                          QStringLiteral("jex"), QStringLiteral("tesmarjex")};
    return schemes;
}

QString PeldaJexAnnouncement::clean(const QString &text, int limit)
{
    // Splitting and rejoining collapses runs: "Hi\r\n there" becomes "Hi", three spaces and
    // "there", then "Hi there".
    const QStringList words = withoutControls(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString result = trimmed(words.join(QLatin1Char(' ')));
    const QList<qsizetype> starts = graphemeStarts(result);
    if (starts.size() <= limit)
        return result;
    // Cuts where a character begins, so no surrogate pair or combining sequence is split. With
    // limit 72 and 80 characters, starts.at(71) keeps the first 71 and the ellipsis is the 72nd.
    return result.left(starts.at(qMax(0, limit - 1))) + QChar(0x2026);
}

// Only an empty title rejects the whole notice; a body or action that fails is dropped and the
// rest is kept. The id, version, sender, urgency and date pass through unchanged.
std::optional<PeldaJexAnnouncement> PeldaJexAnnouncement::sanitized() const
{
    PeldaJexAnnouncement out = *this;
    out.title = clean(title, maxTitle);
    if (out.title.isEmpty())
        return std::nullopt;
    if (body) {
        const QString cleaned = clean(*body, maxBody);
        out.body = cleaned.isEmpty() ? std::nullopt : std::optional<QString>(cleaned);
    }
    if (action) {
        const QString label = clean(action->label, maxActionLabel);
        const QString scheme = action->url.scheme().toLower();
        // The action goes as a whole when either half is unusable, so a kept action has both a
        // label and an allowed scheme.
        if (label.isEmpty() || scheme.isEmpty() || !Action::allowedSchemes().contains(scheme))
            out.action.reset();
        else
            out.action = Action{label, action->url};
    }
    return out;
}

QJsonObject toJson(const PeldaJexAnnouncement &notice)
{
    QJsonObject object{
        {QStringLiteral("id"), wire::uuidText(notice.id)},
        {QStringLiteral("version"), notice.version},
        {QStringLiteral("sender"), peldaJexApp::rawValue(notice.sender)},
        {QStringLiteral("title"), notice.title},
        {QStringLiteral("urgency"), notice.urgency == PeldaJexAnnouncement::Urgency::important
                                        ? QStringLiteral("important")
                                        : QStringLiteral("normal")},
        {QStringLiteral("sentAt"), internetDate::format(notice.sentAt)},
    };
    if (notice.body)
        object.insert(QStringLiteral("body"), *notice.body);
    if (notice.action) {
        // The fully encoded form is percent-encoded, which suits the strict parsing in
        // urlFromJson.
        object.insert(QStringLiteral("action"),
                      QJsonObject{{QStringLiteral("label"), notice.action->label},
                                  {QStringLiteral("url"), notice.action->url.toString(QUrl::FullyEncoded)}});
    }
    return object;
}

std::optional<PeldaJexAnnouncement> announcementFromJson(const QJsonObject &object)
{
    PeldaJexAnnouncement notice;
    const auto id = wire::uuid(object.value(QLatin1String("id")));
    const auto version = wholeNumber(object.value(QLatin1String("version")));
    const QJsonValue senderText = object.value(QLatin1String("sender"));
    const auto sender = senderText.isString() ? peldaJexApp::fromRawValue(senderText.toString()) : std::nullopt;
    const QJsonValue title = object.value(QLatin1String("title"));
    const auto urgency = urgencyFromJson(object.value(QLatin1String("urgency")));
    const QJsonValue sentAt = object.value(QLatin1String("sentAt"));
    // All required fields are checked together before the optionals are dereferenced below.
    if (!id || !version || !sender || !title.isString() || !urgency || !sentAt.isString())
        return std::nullopt;
    notice.id = *id;
    notice.version = *version;
    notice.sender = *sender;
    notice.title = title.toString();
    notice.urgency = *urgency;
    notice.sentAt = internetDate::parse(sentAt.toString());
    // A date that cannot be read shows up as an invalid QDateTime, not as an empty optional.
    if (!notice.sentAt.isValid())
        return std::nullopt;

    const QJsonValue body = object.value(QLatin1String("body"));
    // Three cases: a string is taken, an absent or null body leaves the field empty, and any other
    // type rejects the notice. The action below follows the same pattern.
    if (body.isString())
        notice.body = body.toString();
    else if (!body.isUndefined() && !body.isNull())
        return std::nullopt;

    const QJsonValue action = object.value(QLatin1String("action"));
    if (action.isObject()) {
        const QJsonValue label = action.toObject().value(QLatin1String("label"));
        const auto url = urlFromJson(action.toObject().value(QLatin1String("url")));
        // Unlike in sanitized(), a malformed action here rejects the whole notice instead of being
        // dropped.
        if (!label.isString() || !url)
            return std::nullopt;
        notice.action = PeldaJexAnnouncement::Action{label.toString(), *url};
    } else if (!action.isUndefined() && !action.isNull()) {
        return std::nullopt;
    }
    return notice;
}

} // namespace rv
