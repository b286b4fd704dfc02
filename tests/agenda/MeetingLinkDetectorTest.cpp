/*
 * Feeds calendar-event fields (URL, location, notes) to MeetingLinkDetector::detect and compares
 * the link and provider it returns with a table. Read together, the rows fix the order of search:
 * the event's own URL first, then the location, then the notes, and a field without a usable link
 * passes the search on. A last test checks the provider names and the host matching on their own,
 * without an event around them.
 */
#include "agenda/MeetingLinkDetector.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

struct DetectionCase
{
    const char *name;
    const char *url;
    const char *location;
    const char *notes;
    const char *expectedUrl; // nullptr: no link
    // The default lets rows without a link leave the provider out; for them the test returns
    // before reading it.
    MeetingProvider expectedProvider = MeetingProvider::Zoom;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DetectionCase; otherwise a failure would print the raw bytes of the row.
void PrintTo(const DetectionCase &c, std::ostream *out)
{
    *out << c.name;
}

class MeetingLinkDetection : public ::testing::TestWithParam<DetectionCase>
{
};

TEST_P(MeetingLinkDetection, FindsTheEventsMeetingLink)
{
    const DetectionCase &c = GetParam();
    const auto link = MeetingLinkDetector::detect(QUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.location),
                                                  QString::fromUtf8(c.notes));
    if (!c.expectedUrl) {
        // The streamed text is evaluated only when the expectation fails, so an empty optional is
        // not dereferenced here.
        EXPECT_FALSE(link.has_value()) << link->url.toString().toStdString();
        return;
    }
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->url, QUrl(QString::fromUtf8(c.expectedUrl)));
    EXPECT_EQ(link->provider, c.expectedProvider);
}

// Hosts match by whole labels: evilzoom.us merely ends in the same letters, and
// zoom.us.example.com belongs to example.com. The row's name becomes part of the test name, so it
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MeetingLinkDetection,
    ::testing::Values(
        DetectionCase{"ZoomWithWww", "https://www.zoom.us/j/1", "", "", "https://www.zoom.us/j/1", MeetingProvider::Zoom},
        DetectionCase{"LookalikeDomain", "https://evilzoom.us", "", "", nullptr},
        DetectionCase{"DomainFollowedByMoreLabels", "https://zoom.us.example.com/j/1", "", "", nullptr},
        DetectionCase{"SchemelessLocation", "", "zoom.us/j/123", "", "https://zoom.us/j/123", MeetingProvider::Zoom},
        DetectionCase{"TeamsInNotesAfterPlainLocation", "", "Sala 2, terceiro andar",
                      "Entrar: https://teams.microsoft.com/l/meetup-join/abc", "https://teams.microsoft.com/l/meetup-join/abc",
                      MeetingProvider::Teams},
        DetectionCase{"AppSchemeUrlRefused", "zoommtg://zoom.us/join?confno=1", "", "", nullptr},
        DetectionCase{"AppSchemeInNotesRefused", "", "", "zoommtg://zoom.us/join", nullptr},
        DetectionCase{"RefusedUrlFallsBackToLocation", "msteams://teams.microsoft.com/l/x", "https://meet.google.com/abc",
                      "", "https://meet.google.com/abc", MeetingProvider::Meet},
        DetectionCase{"OwnUrlWinsOverNotes", "https://acme.webex.com/meet/x", "", "https://zoom.us/j/9",
                      "https://acme.webex.com/meet/x", MeetingProvider::Webex},
        DetectionCase{"OtherPageUrlThenNotes", "https://example.com/agenda", "", "https://meet.google.com/xyz",
                      "https://meet.google.com/xyz", MeetingProvider::Meet},
        DetectionCase{"MapLinkThenTeamsLink", "", "https://maps.example.com/?q=office https://teams.live.com/meet/42", "",
                      "https://teams.live.com/meet/42", MeetingProvider::Teams},
        DetectionCase{"LocationBeforeNotes", "", "https://meet.google.com/loc", "https://zoom.us/j/7",
                      "https://meet.google.com/loc", MeetingProvider::Meet},
        DetectionCase{"UpperCaseSubdomain", "HTTPS://ACME.ZOOMGOV.COM/j/5", "", "", "https://acme.zoomgov.com/j/5",
                      MeetingProvider::Zoom},
        DetectionCase{"TrailingPunctuationDropped", "", "", "(link: https://meet.google.com/abc-defg-hij).",
                      "https://meet.google.com/abc-defg-hij", MeetingProvider::Meet},
        DetectionCase{"EmailAddressIsNoLink", "", "", "Dúvidas: suporte@zoom.us", nullptr},
        DetectionCase{"NothingGiven", "", "", "", nullptr}),
    [](const ::testing::TestParamInfo<DetectionCase> &info) { return std::string(info.param.name); });

TEST(MeetingProvider, RawValuesAndHostMatching)
{
    EXPECT_EQ(rawValue(MeetingProvider::Zoom), QStringLiteral("zoom"));
    EXPECT_EQ(rawValue(MeetingProvider::Meet), QStringLiteral("meet"));
    EXPECT_EQ(rawValue(MeetingProvider::Teams), QStringLiteral("teams"));
    EXPECT_EQ(rawValue(MeetingProvider::Webex), QStringLiteral("webex"));
    EXPECT_EQ(matchMeetingHost(QStringLiteral("WWW.Meet.Google.com")), MeetingProvider::Meet);
    EXPECT_EQ(matchMeetingHost(QStringLiteral("a.b.webex.com")), MeetingProvider::Webex);
    // The parent domain of meet.google.com is not itself a meeting host.
    EXPECT_EQ(matchMeetingHost(QStringLiteral("google.com")), std::nullopt);
    // A prefix with no host after it must give no match.
    EXPECT_EQ(matchMeetingHost(QStringLiteral("www.")), std::nullopt);
}

} // namespace
