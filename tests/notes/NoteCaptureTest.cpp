#include "notes/NotesSectionModel.h"

#include "NotesRig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <functional>

using namespace rv;

namespace {

// A way the user captures a text as a new note.
struct CaptureCase
{
    const char *name;
    std::function<void(NotesStore &store, NotesSectionModel &section, const QString &text)> capture;
};

class NoteCapture : public ::testing::TestWithParam<CaptureCase>, protected test::NotesRig
{
protected:
    NoteCapture() { section.setStore(&store); }

    QJsonArray written() const { return QJsonDocument::fromJson(folder.read(QStringLiteral("notes.json"))).array(); }

    NotesSectionModel section{scheduler};
};

// A crash or a power cut right after a capture leaves no note or the whole note, never an empty
// one whose text is lost.
TEST_P(NoteCapture, IsWrittenWithItsTextInOneWrite)
{
    GetParam().capture(store, section, QStringLiteral("lembrar do pão"));

    // No timer has run yet: this is what a crash now leaves on disk.
    const QJsonArray notes = written();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.at(0).toObject().value(QStringLiteral("text")).toString(), QStringLiteral("lembrar do pão"));
    QFile::remove(folder.file(QStringLiteral("notes.json")));
    scheduler.advance(10);
    EXPECT_FALSE(folder.exists(QStringLiteral("notes.json"))) << "the capture took a second write";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NoteCapture,
    ::testing::Values(CaptureCase{"TheIslandsNotesTab",
                                  [](NotesStore &, NotesSectionModel &section, const QString &text) {
                                      section.setDraft(text);
                                      section.capture();
                                  }},
                      CaptureCase{"ALinkToANoteNotYetWritten",
                                  [](NotesStore &store, NotesSectionModel &, const QString &text) {
                                      store.followLink(text, NoteItem::defaultFolder());
                                  }}),
    [](const ::testing::TestParamInfo<CaptureCase> &info) { return std::string(info.param.name); });

} // namespace
