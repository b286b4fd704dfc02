#include "FocusTesting.h"

using namespace rv;
using Phase = FocusModel::FocusPhase;
using test::FocusModelTest;

namespace {

QByteArray payload(const QByteArray &config = R"({"focusMinutes":25,"shortBreakMinutes":5,"longBreakMinutes":15,"cyclesUntilLong":4})",
                   const QByteArray &days = "{}")
{
    return R"({"config":)" + config + R"(,"days":)" + days + R"(,"quietDuringFocus":true,"soundOn":true})";
}

TEST_F(FocusModelTest, FileKeepsTheNinetyLatestDaysWhileMemoryKeepsAll)
{
    QJsonObject days;
    const QDate first(2025, 12, 1);
    for (int offset = 0; offset < 91; ++offset)
        days.insert(first.addDays(offset).toString(Qt::ISODate), QJsonObject{{"sessions", 1}, {"focusedSeconds", 60}});
    writeFile(R"({"schema":1,"payload":)" + payload(R"({"focusMinutes":25,"shortBreakMinutes":5,"longBreakMinutes":15,"cyclesUntilLong":4})",
                                                    QJsonDocument(days).toJson(QJsonDocument::Compact))
              + "}");
    FocusModel &focus = makeModel();
    ASSERT_EQ(focus.days().size(), 91);
    EXPECT_TRUE(focus.quietDuringFocus());

    runOut(); // 7 March 2026, the 97th day from the first
    EXPECT_EQ(focus.days().size(), 92);
    const QStringList written = fileValue({"payload", "days"}).toObject().keys();
    EXPECT_EQ(written.size(), 90);
    EXPECT_FALSE(written.contains("2025-12-01"));
    EXPECT_FALSE(written.contains("2025-12-02"));
    EXPECT_EQ(written.first(), "2025-12-03");
    EXPECT_EQ(written.last(), "2026-03-07");
}

TEST_F(FocusModelTest, SchemaZeroFileIsUsedCopiedOnceAndRewrittenAsSchemaOne)
{
    const QByteArray old = R"({"schema":0,"payload":)"
                           + payload(R"({"focusMinutes":30,"shortBreakMinutes":0,"longBreakMinutes":10,"cyclesUntilLong":1})")
                           + "}";
    writeFile(old);
    FocusModel &focus = makeModel();
    EXPECT_EQ(focus.config(), (FocusConfig{30, 0, 10, 1}));
    EXPECT_EQ(focus.remaining(), 1800);
    EXPECT_EQ(fileBytes("focus.json.v0.bak"), old);
    EXPECT_EQ(fileBytes(), old) << "nothing is written before a change";

    // A cycle count of 1 earns a long break after every completed focus phase.
    runOut();
    EXPECT_EQ(focus.phase(), Phase::LongBreak);
    EXPECT_EQ(focus.remaining(), 600);
    EXPECT_EQ(fileValue({"schema"}).toInt(), 1);
    EXPECT_EQ(fileValue({"payload", "config", "shortBreakMinutes"}).toInt(), 0);

    // An existing copy is never replaced.
    writeFile(R"({"schema":0,"payload":)" + payload() + "}");
    makeModel();
    EXPECT_EQ(fileBytes("focus.json.v0.bak"), old);
}

struct DamagedCase
{
    const char *name;
    QByteArray bytes;
};

class DamagedFocusFile : public FocusModelTest, public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DamagedFocusFile, GivesTheDefaultsAndIsCopiedAsideBeforeTheFirstWrite)
{
    writeFile(GetParam().bytes);
    FocusModel &focus = makeModel();
    EXPECT_EQ(focus.config(), FocusConfig{});
    EXPECT_TRUE(focus.days().isEmpty());
    EXPECT_TRUE(focus.soundOn());
    EXPECT_EQ(fileBytes(), GetParam().bytes);

    focus.setSoundOn(false);
    EXPECT_EQ(fileBytes("focus.json.damaged"), GetParam().bytes);
    EXPECT_EQ(fileValue({"schema"}).toInt(), 1);
    EXPECT_FALSE(fileValue({"payload", "soundOn"}).toBool(true));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFocusFile,
    ::testing::Values(
        DamagedCase{"MissingSoundOn",
                    R"({"schema":1,"payload":{"config":{"focusMinutes":30,"shortBreakMinutes":5,"longBreakMinutes":15,)"
                    R"("cyclesUntilLong":4},"days":{"2026-03-01":{"sessions":2,"focusedSeconds":3000}},"quietDuringFocus":true}})"},
        DamagedCase{"FractionalMinutes", R"({"schema":1,"payload":)"
                                             + payload(R"({"focusMinutes":2.5,"shortBreakMinutes":5,"longBreakMinutes":15,"cyclesUntilLong":4})")
                                             + "}"},
        DamagedCase{"DayCountAsText", R"({"schema":1,"payload":)"
                                          + payload(R"({"focusMinutes":25,"shortBreakMinutes":5,"longBreakMinutes":15,"cyclesUntilLong":4})",
                                                    R"({"2026-03-01":{"sessions":"2","focusedSeconds":3000}})")
                                          + "}"},
        DamagedCase{"BarePayloadWithoutEnvelope", payload()},
        DamagedCase{"NotJson", QByteArrayLiteral("\x00\x01garbage")}),
    [](const ::testing::TestParamInfo<DamagedCase> &info) { return std::string(info.param.name); });

} // namespace
