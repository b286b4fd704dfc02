/*
 * Checks how PeldaJexAnnouncement cleans its text, sanitizes a whole notice and travels as JSON.
 * Tables of cases feed the parameterized tests, and each row's name becomes the suffix of its
 * test. The sanitizing tests start from sampleNotice() and spoil one part of it, while the JSON
 * tests start from sampleJson(), which describes the same notice, so the two samples must change
 * together. Sanitizing can drop just the body or the action and still deliver the notice, whereas
 * decoding refuses the whole notice when a field has the wrong form.
 */
#include "siblinglink/PeldaJexAnnouncement.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// Builds long inputs by appending unit the given number of times, so a unit may span several
// UTF-16 units, as a flag does. A count of zero or less gives an empty string.
QString repeated(const QString &unit, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

// One input for clean() with its limit and the exact text expected back.
struct CleanCase
{
    // Becomes part of the test name, so it must be unique within the table and hold just letters,
    // digits and underscores.
    const char *name;
    QString input;
    // Counted in characters as a reader sees them, not in UTF-16 units, and the ellipsis takes up
    // one of them.
    int limit;
    QString expected;
};

// GoogleTest picks this up by argument-dependent lookup and prints the row's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const CleanCase &row, std::ostream *out)
{
    *out << row.name;
}

class Cleaning : public ::testing::TestWithParam<CleanCase>
{
};

TEST_P(Cleaning, GivesTheExpectedText)
{
    EXPECT_EQ(PeldaJexAnnouncement::clean(GetParam().input, GetParam().limit), GetParam().expected);
}

const QString ellipsis = QString(QChar(0x2026));

// The limit is inclusive and covers the ellipsis: 72 letters pass whole, but 73 become 71 letters
// plus the ellipsis, which makes 72 again. A flag is two code points and four UTF-16 units yet
// counts once, so three flags with limit 2 give one flag and the ellipsis. With limit 5, "abc def"
// keeps its first four characters, the space included, so the cut text is not trimmed again. The
// literal is split after \x0B because the f behind it would otherwise be read as another hex
// digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, Cleaning,
    ::testing::Values(
        CleanCase{"TabsAndLineBreaksBecomeOneSpace", QStringLiteral("um\tdois\n\ntrês"), 72, QStringLiteral("um dois três")},
        CleanCase{"EveryLineBreakKindCounts", QString::fromUtf16(u"a\u2028b\u0085c\rd\u2029e\x0B" u"f"), 72,
                  QStringLiteral("a b c d e f")},
        CleanCase{"ZeroWidthJoinerIsDroppedSplittingTheSequence", QString::fromUtf16(u"👩\u200D💻"), 72,
                  QString::fromUtf16(u"👩💻")},
        CleanCase{"ByteOrderMarkIsDropped", QString::fromUtf16(u"\uFEFFolá"), 72, QStringLiteral("olá")},
        CleanCase{"OtherControlsAreDropped", QString::fromUtf16(u"si\x07no\x1B"), 72, QStringLiteral("sino")},
        CleanCase{"NoBreakSpaceIsKeptInside", QString::fromUtf16(u"R$\u00A010"), 72, QString::fromUtf16(u"R$\u00A010")},
        CleanCase{"RunsOfSpacesCollapseAndEndsAreTrimmed", QStringLiteral("   a    b   "), 72, QStringLiteral("a b")},
        CleanCase{"OnlySpacesAndControlsCleanToNothing", QString::fromUtf16(u" \t\n\r\u200D\uFEFF "), 72, QString()},
        CleanCase{"SeventyTwoCharactersStayWhole", repeated(QStringLiteral("a"), 72), 72, repeated(QStringLiteral("a"), 72)},
        CleanCase{"SeventyThreeCharactersAreCut", repeated(QStringLiteral("a"), 73), 72,
                  repeated(QStringLiteral("a"), 71) + ellipsis},
        CleanCase{"SeventyFiveCharactersKeepSeventyOneAndTheEllipsis", repeated(QStringLiteral("é"), 75), 72,
                  repeated(QStringLiteral("é"), 71) + ellipsis},
        CleanCase{"ASpaceBeforeTheCutStays", QStringLiteral("abc def"), 5, QStringLiteral("abc ") + ellipsis},
        CleanCase{"FlagsCountAsOneCharacterEach", repeated(QString::fromUtf16(u"🇧🇷"), 3), 2,
                  QString::fromUtf16(u"🇧🇷") + ellipsis}),
    [](const ::testing::TestParamInfo<CleanCase> &info) { return std::string(info.param.name); });

// The valid notice the other tests vary. Its title, body and label are already clean and within
// their limits, so a difference after sanitizing comes from what the test changed.
PeldaJexAnnouncement sampleNotice()
{
    PeldaJexAnnouncement notice;
    notice.id = QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    notice.sender = PeldaJexApp::jex;
    notice.title = QStringLiteral("Contrato aprovado");
    notice.body = QStringLiteral("Falta combinar o horário.");
    notice.urgency = PeldaJexAnnouncement::Urgency::important;
    notice.action = PeldaJexAnnouncement::Action{QStringLiteral("Ver"), QUrl(QStringLiteral("jex://inbox"))};
    // The same instant as 06:30:15 at -03:00 in sampleJson(), because 06:30:15 plus three hours is
    // 09:30:15 UTC.
    notice.sentAt = QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15), Qt::UTC);
    return notice;
}

// A title is required: tabs, line breaks, spaces and a zero-width joiner leave nothing after
// cleaning, and the result is then no notice at all rather than one with an empty title.
TEST(PeldaJexAnnouncementSanitizing, ATitleThatCleansToNothingDropsTheNotice)
{
    PeldaJexAnnouncement notice = sampleNotice();
    notice.title = QString::fromUtf16(u" \t\n\u200D ");
    EXPECT_FALSE(notice.sanitized().has_value());
}

// Unlike the title, the body is optional, so a body of spaces turns into an absent value, not an
// empty string. The title is cleaned in the same pass, and the fields that need no cleaning must
// come through unchanged.
TEST(PeldaJexAnnouncementSanitizing, AnEmptyBodyBecomesAbsentAndTheRestStays)
{
    PeldaJexAnnouncement notice = sampleNotice();
    notice.title = QStringLiteral("  Contrato\taprovado ");
    notice.body = QStringLiteral("   ");
    const auto cleaned = notice.sanitized();
    ASSERT_TRUE(cleaned.has_value());
    EXPECT_EQ(cleaned->title, QStringLiteral("Contrato aprovado"));
    EXPECT_FALSE(cleaned->body.has_value());
    EXPECT_EQ(cleaned->id, notice.id);
    EXPECT_EQ(cleaned->urgency, notice.urgency);
    EXPECT_EQ(cleaned->sentAt, notice.sentAt);
    EXPECT_EQ(cleaned->action, notice.action);
}

// Tests both sides of each limit. Texts of exactly 72 and 160 characters stay whole; longer ones
// lose enough to make room for the ellipsis, leaving 71 and 159 characters before it.
TEST(PeldaJexAnnouncementSanitizing, TheTitleKeepsSeventyTwoCharactersAndTheBodyOneHundredSixty)
{
    PeldaJexAnnouncement notice = sampleNotice();
    notice.title = repeated(QStringLiteral("t"), 72);
    notice.body = repeated(QStringLiteral("b"), 160);
    const auto whole = notice.sanitized();
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->title, repeated(QStringLiteral("t"), 72));
    EXPECT_EQ(whole->body, repeated(QStringLiteral("b"), 160));

    // Well beyond the limits on purpose: the result depends on the limit, not on how far the text
    // exceeds it.
    notice.title = repeated(QStringLiteral("t"), 161);
    notice.body = repeated(QStringLiteral("b"), 1601);
    const auto cut = notice.sanitized();
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->title, repeated(QStringLiteral("t"), 71) + ellipsis);
    EXPECT_EQ(cut->body, repeated(QStringLiteral("b"), 159) + ellipsis);
}

// One label and address for a notice's action, and whether the action survives sanitizing.
struct ActionCase
{
    const char *name;
    QString label;
    QString url;
    // False means that the action is removed while the rest of the notice is still returned.
    bool kept;
};

void PrintTo(const ActionCase &row, std::ostream *out)
{
    *out << row.name;
}

class ActionChecks : public ::testing::TestWithParam<ActionCase>
{
};

// An action needs both an allowed scheme and a label that is not empty once cleaned. Failing
// either one removes the action but must not cost the reader the notice.
TEST_P(ActionChecks, KeepOnlyAllowedSchemesWithALabel)
{
    PeldaJexAnnouncement notice = sampleNotice();
    notice.action = PeldaJexAnnouncement::Action{GetParam().label, QUrl(GetParam().url)};
    const auto cleaned = notice.sanitized();
    ASSERT_TRUE(cleaned.has_value()) << "the notice itself is always delivered";
    EXPECT_EQ(cleaned->action.has_value(), GetParam().kept);
    if (GetParam().kept) {
        // Compared as QUrl, not as text, because QUrl lowers the case of the scheme: the row with
        // HTTPS in capitals would not match its own source string.
        EXPECT_EQ(cleaned->action->url, QUrl(GetParam().url));
    }
}

// Plain http, file and an address without a scheme are refused, so the check lists what is allowed
// rather than what is forbidden. The last row has an allowed scheme and fails on its label alone,
// since a space, a line break and a space clean to nothing.
INSTANTIATE_TEST_SUITE_P(
    Schemes, ActionChecks,
    ::testing::Values(ActionCase{"Https", QStringLiteral("Abrir"), QStringLiteral("https://tesmar.app/x"), true},
                      ActionCase{"HttpsInCapitals", QStringLiteral("Abrir"), QStringLiteral("HTTPS://tesmar.app/x"), true},
                      ActionCase{"OwnScheme", QStringLiteral("Abrir"), QStringLiteral("rodudovirer://notes"), true},
                      ActionCase{"JexScheme", QStringLiteral("Ver"), QStringLiteral("jex://inbox"), true},
                      ActionCase{"TesmarJexScheme", QStringLiteral("Ver"), QStringLiteral("tesmarjex://x"), true},
                      ActionCase{"PlainWeb", QStringLiteral("Abrir"), QStringLiteral("http://tesmar.app/x"), false},
                      ActionCase{"File", QStringLiteral("Abrir"), QStringLiteral("file:///etc/passwd"), false},
                      ActionCase{"NoScheme", QStringLiteral("Abrir"), QStringLiteral("inbox/1"), false},
                      ActionCase{"LabelCleansToNothing", QStringLiteral(" \n "), QStringLiteral("jex://inbox"), false}),
    [](const ::testing::TestParamInfo<ActionCase> &info) { return std::string(info.param.name); });

// The label follows the same rule as the title with a limit of 20: 25 letters become 19 plus the
// ellipsis.
TEST(PeldaJexAnnouncementSanitizing, TheActionLabelIsCutToTwentyCharacters)
{
    PeldaJexAnnouncement notice = sampleNotice();
    notice.action->label = repeated(QStringLiteral("x"), 25);
    EXPECT_EQ(notice.sanitized()->action->label, repeated(QStringLiteral("x"), 19) + ellipsis);
}

// The wire form of sampleNotice(), written on purpose with a lower-case id and a zone of -03:00,
// so that decoding has to handle both to arrive at the same value.
QJsonObject sampleJson()
{
    return QJsonDocument::fromJson(R"({
        "id": "6f9619ff-8b86-d011-b42d-00c04fc964ff", "version": 1, "sender": "app.tesmar.jex",
        "title": "Contrato aprovado", "body": "Falta combinar o horário.", "urgency": "important",
        "action": {"label": "Ver", "url": "jex://inbox"}, "sentAt": "2026-03-02T06:30:15-03:00"
    })").object();
}

// The comparison holds although the texts differ, because a QUuid keeps no letter case and
// QDateTime compares instants, not the zone they were written in.
TEST(PeldaJexAnnouncementJson, DecodesTheWireFormReadingTheIdInEitherCaseAndTheZone)
{
    const auto decoded = announcementFromJson(sampleJson());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, sampleNotice());
}

// Encoding has one fixed form whatever decoding accepts: an id in capitals without braces, and a
// date in UTC to the whole second, ending in Z.
TEST(PeldaJexAnnouncementJson, EncodesUpperCaseIdsAndUtcDatesAndRoundTrips)
{
    const QJsonObject encoded = toJson(sampleNotice());
    EXPECT_EQ(encoded.value(QLatin1String("id")).toString(), QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    EXPECT_EQ(encoded.value(QLatin1String("sentAt")).toString(), QStringLiteral("2026-03-02T09:30:15Z"));
    EXPECT_EQ(announcementFromJson(encoded), sampleNotice());

    PeldaJexAnnouncement bare = sampleNotice();
    bare.body.reset();
    bare.action.reset();
    const QJsonObject bareJson = toJson(bare);
    // An absent body or action is left out of the object altogether, not written as null, though
    // decoding takes either.
    EXPECT_FALSE(bareJson.contains(QLatin1String("body")));
    EXPECT_FALSE(bareJson.contains(QLatin1String("action")));
}

// The extra key stands for one a newer sender might add, and it must not make decoding fail. Null
// and a missing key mean the same for body and action, so the test gives each field both forms in
// turn.
TEST(PeldaJexAnnouncementJson, IgnoresUnknownKeysAndTakesAbsentOrNullBodyAndAction)
{
    QJsonObject object = sampleJson();
    object.insert(QStringLiteral("priority"), 3);
    object.insert(QStringLiteral("body"), QJsonValue::Null);
    object.remove(QStringLiteral("action"));
    const auto decoded = announcementFromJson(object);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->body.has_value());
    EXPECT_FALSE(decoded->action.has_value());

    object.insert(QStringLiteral("action"), QJsonValue::Null);
    object.remove(QStringLiteral("body"));
    EXPECT_TRUE(announcementFromJson(object).has_value());
}

// One change to sampleJson() that must make decoding fail.
struct BadField
{
    const char *name;
    const char *key;
    QJsonValue value; // undefined: the key is removed
};

void PrintTo(const BadField &row, std::ostream *out)
{
    *out << row.name;
}

class DecodingFailures : public ::testing::TestWithParam<BadField>
{
};

// Starts from a valid object and breaks a single field, so a failure to decode can be put down to
// that field.
TEST_P(DecodingFailures, RejectTheWholeNotice)
{
    QJsonObject object = sampleJson();
    if (GetParam().value.isUndefined())
        object.remove(QLatin1String(GetParam().key));
    else
        object.insert(QLatin1String(GetParam().key), GetParam().value);
    EXPECT_FALSE(announcementFromJson(object).has_value());
}

// Dates must be whole seconds with a zone and exist in the calendar, which rules out 30 February.
// The braces in MalformedId matter because QUuid::fromString() accepts them, so the decoder has to
// check the form itself. An action without a url fails the whole notice here, whereas sanitizing
// an action with a refused url drops the action alone. Numbers and texts are not converted into
// each other, and 1.5 is not rounded to a version.
INSTANTIATE_TEST_SUITE_P(
    Fields, DecodingFailures,
    ::testing::Values(
        BadField{"SentAtWithFractionalSeconds", "sentAt", QStringLiteral("2026-03-02T09:30:15.250Z")},
        BadField{"SentAtWithoutZone", "sentAt", QStringLiteral("2026-03-02T09:30:15")},
        BadField{"SentAtWithoutSeconds", "sentAt", QStringLiteral("2026-03-02T09:30Z")},
        BadField{"SentAtAsNumber", "sentAt", 794136615},
        BadField{"SentAtNotADate", "sentAt", QStringLiteral("2026-02-30T09:30:15Z")},
        BadField{"UnknownUrgency", "urgency", QStringLiteral("urgent")},
        BadField{"UnknownSender", "sender", QStringLiteral("app.tesmar.other")},
        BadField{"MalformedId", "id", QStringLiteral("{6f9619ff-8b86-d011-b42d-00c04fc964ff}")},
        BadField{"VersionAsText", "version", QStringLiteral("1")},
        BadField{"FractionalVersion", "version", 1.5},
        BadField{"BodyAsNumber", "body", 3},
        BadField{"ActionWithoutUrl", "action", QJsonObject{{QStringLiteral("label"), QStringLiteral("Ver")}}},
        BadField{"MissingTitle", "title", QJsonValue(QJsonValue::Undefined)},
        BadField{"MissingSentAt", "sentAt", QJsonValue(QJsonValue::Undefined)}),
    [](const ::testing::TestParamInfo<BadField> &info) { return std::string(info.param.name); });

// The decoder checks that the version is a whole number but not which one, so the code that
// receives the notice can see a 2 and decide for itself.
TEST(PeldaJexAnnouncementJson, ADifferentVersionStillDecodesForTheReceiverToRefuse)
{
    QJsonObject object = sampleJson();
    object.insert(QStringLiteral("version"), 2);
    const auto decoded = announcementFromJson(object);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->version, 2);
}

} // namespace
