/*
 * Checks the way from the text of lsof and ps to the labelled rows of the ports list. Parsing
 * turns the socket listing into entries and the process listing into a table of command lines by
 * pid; classification then joins the two and picks a label, an icon and whether the port is a web
 * one. Most cases work on fixed text, while the last two tests run real tools and look for a
 * socket this process has opened.
 */
#include "ports/PortClassifier.h"
#include "ports/PortScan.h"

#include <QTcpServer>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace rv;

namespace {

// Captured from lsof 4.95 on Debian 12 (one process on [::1]:5173, one on *:3000 over IPv4 and
// IPv6), with lines added for the cases the parser must skip.
const char *const linuxListing =
    "COMMAND     PID USER   FD   TYPE DEVICE SIZE/OFF NODE NAME\n"
    "python3   21891 root    4u  IPv6  49487      0t0  TCP *:3000 (LISTEN)\n"
    "python3   21889 root    3u  IPv6  39915      0t0  TCP [::1]:5173 (LISTEN)\n"
    "python3   21891 root    3u  IPv4  49486      0t0  TCP *:3000 (LISTEN)\n"
    "java       9102 ana    12u  IPv4  51200      0t0  TCP 127.0.0.1:8080 (LISTEN)\n"
    "nginx      7001 root    6u  IPv4  51201      0t0  TCP *:8080 (LISTEN)\n"
    "Code\\x20H   4242 ana    40u  IPv4  51202      0t0  TCP 127.0.0.1:9229 (LISTEN)\n"
    "short      1234 ana    40u  IPv4  51203      0t0  TCP\n"
    "nodigits   1235 ana    40u  IPv4  51204      0t0  TCP 127.0.0.1:http (LISTEN)\n"
    "badpid     12x4 ana    40u  IPv4  51205      0t0  TCP 127.0.0.1:7000 (LISTEN)\n"
    "zero          0 root   40u  IPv4  51206      0t0  TCP 127.0.0.1:7001 (LISTEN)\n"
    "negative     -1 root   40u  IPv4  51207      0t0  TCP 127.0.0.1:7002 (LISTEN)\n"
    "\n";

TEST(PortScanParse, ReadsTheLinuxListing)
{
    // An id is the port and the pid. Process 21891 listens on 3000 over both IPv6 and IPv4 and
    // gives one entry, while 8080 held by two pids gives two. Entries keep the order of the
    // listing. The last five rows drop out: no address, a port that is no number, and the pids
    // 12x4, 0 and -1.
    const QList<PortEntry> entries = PortScan::parse(QString::fromLatin1(linuxListing));
    QStringList ids;
    for (const PortEntry &entry : entries)
        ids << entry.id();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("3000-21891"), QStringLiteral("5173-21889"), QStringLiteral("8080-9102"),
                                QStringLiteral("8080-7001"), QStringLiteral("9229-4242")}));
    EXPECT_EQ(entries.at(1).command, QStringLiteral("python3"));
    // lsof writes the space in this name as \x20, and the parser turns it back.
    EXPECT_EQ(entries.at(4).command, QStringLiteral("Code H"));
    // Parsing alone leaves the defaults: the general icon, no framework and not web.
    // Classification fills them in later.
    EXPECT_EQ(entries.at(0).icon, QStringLiteral("terminal.fill"));
    EXPECT_TRUE(entries.at(0).framework.isEmpty());
    EXPECT_FALSE(entries.at(0).isWeb);
}

TEST(PortScanParse, HeaderOnlyOrNothingGivesNoEntries)
{
    EXPECT_TRUE(PortScan::parse(QString()).isEmpty());
    EXPECT_TRUE(PortScan::parse(QStringLiteral("COMMAND PID USER FD TYPE DEVICE SIZE/OFF NODE NAME\n")).isEmpty());
}

TEST(PortScanParse, ReadsCommandLines)
{
    // Two pids remain from six lines. 600 and 700 have no command, abc is no pid, and the second
    // line for 512 replaces the first.
    const QHash<qint32, QString> lines = PortScan::parseCommandLines(QStringLiteral(
        "    1 /sbin/init splash\n"
        "  512 postgres -D /var/lib/postgres  \t\n"
        "  600\n"
        "  abc not a pid\n"
        "  700    \n"
        "  512 postgres: again\n"));
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.value(1), QStringLiteral("/sbin/init splash"));
    EXPECT_EQ(lines.value(512), QStringLiteral("postgres: again"));
}

// What a scan makes of the listing above, with the process listing as it came back.
struct ListingCase
{
    const char *name;
    // No value means that the process listing never came back; an empty text means that it came
    // back with nothing in it. Neither may cost an entry.
    std::optional<const char *> processes;
    QStringList labels;
};

class PortScanClassified : public ::testing::TestWithParam<ListingCase>
{
};

TEST_P(PortScanClassified, KeepsEveryListeningEntryWithWhatIsKnown)
{
    const ListingCase &c = GetParam();
    const std::optional<QString> processes =
        c.processes ? std::optional<QString>(QString::fromLatin1(*c.processes)) : std::nullopt;
    const QList<PortEntry> entries = PortScan::classifiedEntries(QString::fromLatin1(linuxListing), processes);
    QStringList labels;
    for (const PortEntry &entry : entries)
        labels << entry.id() + QLatin1Char(' ') + entry.framework;
    EXPECT_EQ(labels, c.labels);
}

// With its command line known, 21891 becomes Vite; without it, the label falls back to the process
// name, python3. 21889 is missing even from the full listing and falls back the same way. Java
// needs no command line, since the process name java is enough for its rule.
INSTANTIATE_TEST_SUITE_P(
    ProcessListings, PortScanClassified,
    ::testing::Values(
        ListingCase{"FullCommandLines",
                    "21891 node /app/node_modules/.bin/vite\n 9102 /usr/bin/java -jar app.jar\n",
                    {QStringLiteral("3000-21891 Vite"), QStringLiteral("5173-21889 python3"),
                     QStringLiteral("8080-9102 Java"), QStringLiteral("8080-7001 nginx"), QStringLiteral("9229-4242 Code H")}},
        // ps outlived its time: every entry keeps its place, labelled by its process name.
        ListingCase{"ProcessListerTooSlow",
                    std::nullopt,
                    {QStringLiteral("3000-21891 python3"), QStringLiteral("5173-21889 python3"),
                     QStringLiteral("8080-9102 Java"), QStringLiteral("8080-7001 nginx"), QStringLiteral("9229-4242 Code H")}},
        ListingCase{"ProcessListerPrintedNothing",
                    "",
                    {QStringLiteral("3000-21891 python3"), QStringLiteral("5173-21889 python3"),
                     QStringLiteral("8080-9102 Java"), QStringLiteral("8080-7001 nginx"), QStringLiteral("9229-4242 Code H")}}),
    [](const auto &info) { return std::string(info.param.name); });

struct WordCase
{
    const char *text;
    const char *needle;
    bool matches;
};

class WordMatch : public ::testing::TestWithParam<WordCase>
{
};

TEST_P(WordMatch, NeedsBoundariesOnlyAtAlphanumericEdges)
{
    const WordCase &c = GetParam();
    // An edge of the needle needs a word boundary only where its own character is a letter or
    // digit. "@angular" may follow the a in "a@angular/cli", but the x in "a@angularx" spoils its
    // end. In "python3 python" the first hit fails and the search goes on to the second. An empty
    // needle matches nothing.
    EXPECT_EQ(PortClassifier::wordMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.needle)), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordMatch,
    ::testing::Values(WordCase{"node vite", "vite", true}, WordCase{"previte", "vite", false},
                      WordCase{"vite2", "vite", false}, WordCase{"x/node_modules/next/dist", "/next/", true},
                      WordCase{"a@angularx", "@angular", false}, WordCase{"a@angular/cli", "@angular", true},
                      WordCase{"python3 python", "python", true}, WordCase{"python3", "python", false},
                      WordCase{"anything", "", false}, WordCase{"redis-server", "redis", true}),
    [](const ::testing::TestParamInfo<WordCase> &info) { return "case" + std::to_string(info.index); });

struct ClassifyCase
{
    const char *command;
    int port;
    const char *label;
    const char *icon;
    bool isWeb;
};

class Classify : public ::testing::TestWithParam<ClassifyCase>
{
};

TEST_P(Classify, FollowsTheRuleTable)
{
    const ClassifyCase &c = GetParam();
    // The third argument is the label to use when no rule matches, so "fallback" in a case means
    // that none did.
    const auto result = PortClassifier::classify(QString::fromUtf8(c.command), c.port, QStringLiteral("fallback"));
    EXPECT_EQ(result.label, QString::fromUtf8(c.label));
    EXPECT_EQ(result.icon, QString::fromUtf8(c.icon));
    EXPECT_EQ(result.isWeb, c.isWeb);
}

// Rules are tried on whole words of the command line: "python3" alone misses the Python rule, but
// the folder in /usr/lib/python/x.py meets it. Vite wins over Node when both words occur. The port
// matters too: "node server.js" is web on 3000 and not on 5432, with the same label and icon.
INSTANTIATE_TEST_SUITE_P(
    Cases, Classify,
    ::testing::Values(ClassifyCase{"next dev", 3000, "Next.js", "n.square.fill", true},
                      ClassifyCase{"vite", 5173, "Vite", "bolt.fill", true},
                      ClassifyCase{"node /app/node_modules/.bin/vite", 5173, "Vite", "bolt.fill", true},
                      ClassifyCase{"python -m http.server 8000", 8000, "Python", "globe", true},
                      ClassifyCase{"python3 -m http.server 8000", 8000, "fallback", "terminal.fill", false},
                      ClassifyCase{"/usr/bin/python3 /usr/lib/python/x.py", 8000, "Python", "globe", true},
                      ClassifyCase{"unknown-daemon", 5432, "fallback", "terminal.fill", false},
                      ClassifyCase{"node server.js", 5432, "Node", "globe", false},
                      ClassifyCase{"node server.js", 3000, "Node", "globe", true},
                      ClassifyCase{"redis-server *:6379", 6379, "Redis", "cylinder.fill", false},
                      ClassifyCase{"com.docker.backend", 2375, "Docker", "shippingbox.fill", false},
                      ClassifyCase{"php -S 127.0.0.1:8000", 8000, "PHP", "globe", true},
                      ClassifyCase{"java -jar app.jar", 8080, "Java", "cup.and.saucer.fill", true}),
    [](const ::testing::TestParamInfo<ClassifyCase> &info) { return "case" + std::to_string(info.index); });

TEST(PortClassifier, HasTheFullRuleTable)
{
    // These totals are fixed on purpose: adding or removing a rule or a port means changing them
    // here as well.
    EXPECT_EQ(PortClassifier::rules().size(), 34u);
    EXPECT_EQ(PortClassifier::nonHTTPPorts().size(), 11);
}

TEST(PortScanLive, FindsASocketThisTestListensOn)
{
    QTcpServer server;
    // With no port given the system picks a free one, so the search below asks the server which it
    // got.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QList<PortEntry> entries = PortScan::scan();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const PortEntry &entry) {
        return entry.port == server.serverPort() && entry.pid == ::getpid();
    });
    // Has to be fatal, because the lines after it dereference the iterator.
    ASSERT_NE(found, entries.end());
    EXPECT_GT(found->identity.startTicks, 0);
    EXPECT_FALSE(found->identity.commandLine.isEmpty());
}

TEST(PortScanRun, ATimedOutToolGivesNoOutput)
{
    // Three outcomes that callers can tell apart: no value when the tool outlasts its limit, its
    // output with the newline kept when it finishes, and an empty string when it cannot be
    // started.
    EXPECT_EQ(PortScan::run(QStringLiteral("sleep"), {QStringLiteral("5")}, 50), std::nullopt);
    EXPECT_EQ(PortScan::run(QStringLiteral("echo"), {QStringLiteral("hi")}), QStringLiteral("hi\n"));
    EXPECT_EQ(PortScan::run(QStringLiteral("no-such-tool-here"), {}), QString());
}

} // namespace
