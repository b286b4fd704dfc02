/*
 * Checks how an address becomes a command, when two commands are equal, and how focus actions map
 * to their text. The table runs parse() on each address and compares the whole optional, so a
 * refused address must give no command instead of a default one. Expected commands come from the
 * same factory functions that callers use, and equality is tested on its own further down because
 * the table relies on it.
 */
#include "notch/PeldaCommand.h"

#include <gtest/gtest.h>

using namespace rv;
using Action = PeldaCommand::FocusAction;

namespace {

// An empty expected means that parse() must refuse the address.
struct UrlCase
{
    const char *name;
    const char *url;
    std::optional<PeldaCommand> expected;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// UrlCase. A failing row then shows its address.
void PrintTo(const UrlCase &urlCase, std::ostream *out)
{
    *out << urlCase.url;
}

class PeldaCommandParse : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(PeldaCommandParse, GivesTheExpectedCommand)
{
    const UrlCase &urlCase = GetParam();
    EXPECT_EQ(PeldaCommand::parse(QUrl(QString::fromUtf8(urlCase.url))), urlCase.expected);
}

const std::optional<PeldaCommand> none;

// Open and focus need a known word after the host, but a search without a usable query is still a
// command, one with no query. Among the items named q, in either case, the last one with a value
// wins: q=a&Q=b gives b, while in q=c&q the bare q is passed over and c stays. A plus sign is not
// read as a space.
INSTANTIATE_TEST_SUITE_P(
    Urls, PeldaCommandParse,
    ::testing::Values(
        UrlCase{"OpenClipboard", "rodudovirer://open/clipboard", PeldaCommand::openSection(IslandSection::Clipboard)},
        UrlCase{"CaseInsensitiveEverywhere", "RODUDOVIRER://Open/Notes", PeldaCommand::openSection(IslandSection::Notes)},
        UrlCase{"OpenWithoutSection", "rodudovirer://open", none},
        UrlCase{"OpenUnknownSection", "rodudovirer://open/settings", none},
        UrlCase{"OpenIgnoresLaterComponents", "rodudovirer://open/notes/extra", PeldaCommand::openSection(IslandSection::Notes)},
        UrlCase{"FocusToggle", "rodudovirer://focus/toggle", PeldaCommand::focus(Action::Toggle)},
        UrlCase{"FocusUnknownAction", "rodudovirer://focus/stop", none},
        UrlCase{"SearchTrimsQuery", "rodudovirer://search?q=%20invoice%20", PeldaCommand::search(QStringLiteral("invoice"))},
        UrlCase{"SearchBlankQueryIsNone", "rodudovirer://search?q=%20", PeldaCommand::search(std::nullopt)},
        UrlCase{"SearchOtherItemIsNone", "rodudovirer://search?x=1", PeldaCommand::search(std::nullopt)},
        UrlCase{"SearchLaterItemWinsAnyCase", "rodudovirer://search?q=a&Q=b", PeldaCommand::search(QStringLiteral("b"))},
        UrlCase{"SearchNameOnlyItemSkipped", "rodudovirer://search?q=c&q", PeldaCommand::search(QStringLiteral("c"))},
        UrlCase{"SearchPlusStaysPlus", "rodudovirer://search?q=a+b", PeldaCommand::search(QStringLiteral("a+b"))},
        UrlCase{"SearchIgnoresPath", "rodudovirer://search/notes?q=x", PeldaCommand::search(QStringLiteral("x"))},
        UrlCase{"NoHost", "rodudovirer:open/clipboard", none},
        UrlCase{"OtherScheme", "otherscheme://open/clipboard", none},
        UrlCase{"UnknownHost", "rodudovirer://settings", none}),
    [](const ::testing::TestParamInfo<UrlCase> &info) { return std::string(info.param.name); });

TEST(PeldaCommand, AbsentAndEmptyQueriesAreDifferentCommands)
{
    // Only the payload of the command's own kind counts: leftovers of the other kinds do not.
    PeldaCommand withLeftovers = PeldaCommand::search(std::nullopt);
    withLeftovers.section = IslandSection::Notes;
    withLeftovers.focusAction = Action::Reset;
    EXPECT_EQ(withLeftovers, PeldaCommand::search(std::nullopt));
    // An empty string is still a query that is present, so it must not equal an absent one.
    // parse() gives the absent form for a blank query.
    EXPECT_FALSE(PeldaCommand::search(std::nullopt) == PeldaCommand::search(QString()));
    // Commands of different kinds differ whatever their payloads hold.
    EXPECT_FALSE(PeldaCommand::openSection(IslandSection::Home) == PeldaCommand::focus(Action::Start));
}

TEST(PeldaCommand, FocusActionsMatchTheirRawValuesExactly)
{
    EXPECT_EQ(focusAction::fromRawValue(QStringLiteral("skip")), Action::Skip);
    // Case counts here, although the address table accepts Open/Notes in capitals.
    EXPECT_EQ(focusAction::fromRawValue(QStringLiteral("Skip")), std::nullopt);
    EXPECT_EQ(focusAction::rawValue(Action::Reset), QStringLiteral("reset"));
}

} // namespace
