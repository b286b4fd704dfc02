/*
 * Checks a note's JSON form and the values derived from its fields. Records are read with
 * noteItemFromJson() and written back with toJson(), so that a key lost or added on the way shows
 * up, and a table of faulty records must be refused. The other tests cover the preview line, the
 * title of a note that has none in two languages, the folder used when none is set, and what
 * equality takes in.
 */
#include "infra/ReferenceDate.h"
#include "notch/InLanguage.h"
#include "notes/NoteItem.h"
#include "notes/NoteLinks.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// Malformed text gives an empty object and no error. A row of the reject table must therefore be
// valid JSON, or it is refused for another reason than its name says.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// Binary floating point holds 10.5 and 20.25 exactly, so the dates can be compared for equality
// after the round trip.
constexpr char plainRecord[] =
    R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"Oi","createdAt":10.5,"updatedAt":20.25})";

TEST(NoteItem, ARecordWithOnlyTheRequiredKeysComesBackWithoutTheOptionalOnes)
{
    const std::optional<NoteItem> note = noteItemFromJson(object(plainRecord));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "Oi");
    EXPECT_EQ(note->createdAt, ReferenceDate::fromSeconds(10.5));
    EXPECT_FALSE(note->locked);
    EXPECT_FALSE(note->folder);
    EXPECT_FALSE(note->unsealed);
    // Comparing whole objects also proves that absent options are not written out with default
    // values.
    EXPECT_EQ(toJson(*note), object(plainRecord));
}

TEST(NoteItem, OptionalKeysRoundTripWithTheCipherInBase64AndTheIdInUpperCase)
{
    NoteItem note;
    note.id = QUuid::createUuid();
    note.folder = QStringLiteral("Trabalho");
    note.locked = true;
    note.createdAt = note.updatedAt = ReferenceDate::fromSeconds(1000);
    // The length is given because the first byte is zero, where a C string would end. The bytes 00
    // FF 10 split into the six-bit values 0, 15, 60 and 16, which Base64 writes as AP8Q.
    note.cipher = QByteArray("\x00\xff\x10", 3);
    const QJsonObject json = toJson(note);
    // QUuid writes lower case, so the upper case has to be made when the record is written.
    EXPECT_EQ(json.value("id").toString(), note.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(json.value("cipher").toString(), "AP8Q");
    EXPECT_EQ(json.value("locked"), QJsonValue(true));
    EXPECT_EQ(noteItemFromJson(json), note);
}

struct BadRecord
{
    const char *name;
    const char *json;
};

class NoteItemRejects : public ::testing::TestWithParam<BadRecord>
{
};

TEST_P(NoteItemRejects, TheRecord)
{
    EXPECT_FALSE(noteItemFromJson(object(GetParam().json)));
}

// Each row spoils one thing in a record that is otherwise complete. An optional key may be absent,
// but when present with the wrong type or undecodable content it rejects the whole record.
INSTANTIATE_TEST_SUITE_P(
    Table, NoteItemRejects,
    ::testing::Values(
        BadRecord{"noUpdatedAt", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"","createdAt":1})"},
        BadRecord{"noText", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":1,"updatedAt":1})"},
        BadRecord{"badId", R"({"id":"nope","text":"","createdAt":1,"updatedAt":1})"},
        BadRecord{"dateAsText", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"","createdAt":"1","updatedAt":1})"},
        BadRecord{"lockedAsText", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"","createdAt":1,"updatedAt":1,"locked":"yes"})"},
        BadRecord{"cipherNotBase64", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"","createdAt":1,"updatedAt":1,"cipher":"!!"})"}),
    [](const auto &info) { return std::string(info.param.name); });

struct PreviewCase
{
    const char *name;
    const char *text;
    const char *preview;
};

class NotePreview : public ::testing::TestWithParam<PreviewCase>
{
};

TEST_P(NotePreview, IsTheFirstNonEmptyLineTrimmed)
{
    NoteItem note;
    note.text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(note.preview(), QString::fromUtf8(GetParam().preview));
}

// Empty lines are skipped before trimming, not after. In blankFirstLine the three spaces count as
// the first non-empty line and trim to nothing, so the note is untitled and Palavra is never
// reached. The rows giving Nova nota count on Portuguese being shown, since this test sets no
// language.
INSTANTIATE_TEST_SUITE_P(Table, NotePreview,
                         ::testing::Values(PreviewCase{"empty", "", "Nova nota"},
                                           PreviewCase{"blankFirstLine", "   \nPalavra", "Nova nota"},
                                           PreviewCase{"leadingEmptyLines", "\n\n\tIdeias \nmais", "Ideias"},
                                           PreviewCase{"noBreakSpace", "\u00a0Ol\u00e1\u00a0", "Ol\u00e1"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A note with nothing to be titled by is listed as a new note in the words of the interface, in
// the island's tab and in the window's list and link chips alike.
TEST(UntitledNote, IsANewNoteInTheInterfaceLanguage)
{
    for (const auto &[language, title] : {std::pair{"pt", "Nova nota"}, std::pair{"en", "New note"}}) {
        // Named so that it lives until the end of this turn, while both titles are read.
        const test::InLanguage shown(language);
        NoteItem note;
        note.text = QStringLiteral("  \n###\n");
        EXPECT_EQ(note.preview(), QString::fromUtf8(title)) << language;
        EXPECT_EQ(NoteLinks::title(note), QString::fromUtf8(title)) << language;
    }
}

TEST(NoteItem, TheEffectiveFolderOfNoneOrEmptyIsGeralAndUnsealedTakesPartInEquality)
{
    NoteItem note;
    EXPECT_EQ(note.effectiveFolder(), "Geral");
    // A folder that is set but empty, which is a different state from the unset one checked above.
    note.folder = QString();
    EXPECT_EQ(note.effectiveFolder(), "Geral");
    note.folder = QStringLiteral("Ideias");
    EXPECT_EQ(note.effectiveFolder(), "Ideias");
    NoteItem opened = note;
    // The two notes differ in this flag alone.
    opened.unsealed = true;
    EXPECT_NE(opened, note);
}

} // namespace
