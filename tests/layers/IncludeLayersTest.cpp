/*
 * Holds the program's own sources to the folder order and tries the checker on small planted
 * trees. The first test reads the real source folder and expects no report at all. The others
 * write files into a temporary folder, read them back through includesUnder and compare the
 * reports as text, so reading and judging are tested together.
 */
#include "layers/IncludeLayers.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace rv;

// One string shows the offending includes in a failure message, and an empty list becomes "",
// which the tests compare with.
std::string lines(const QStringList &list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

TEST(IncludeLayers, TheProgramsFoldersIncludeOnlyFromTheirFloorAndBelow)
{
    const QList<layers::Include> includes = layers::includesUnder(QStringLiteral(RV_SOURCE_FOLDER));
    // An empty list would pass both checks below, so a wrong RV_SOURCE_FOLDER has to stop the test
    // here.
    ASSERT_GT(includes.size(), 100) << "the sources were not found";
    EXPECT_EQ(lines(layers::includesFromAbove(includes)), "");
    EXPECT_EQ(lines(layers::folderCycles(includes)), "");
}

// A tree of one-line files, each including the headers named.
class PlantedTree : public ::testing::Test
{
protected:
    // The folder of each named header needs a planted file too, since includesUnder drops includes
    // of folders it has not met. The <QString> line is there to be ignored.
    void plant(const QString &file, const QStringList &headers)
    {
        QByteArray text = "#pragma once\n#include <QString>\n";
        for (const QString &header : headers)
            text += "#include \"" + header.toUtf8() + "\"\n";
        folder.write(file, text);
    }

    // Reads the tree anew on each call, so files planted between two calls are taken into account.
    QList<layers::Include> includes() const { return layers::includesUnder(folder.path()); }

    test::TempFolder folder;
};

// Two includes go up: call on floor 4 to notch on 5, and ui on 3 to app on 6. The platform's
// include of call/AudioInput.h also goes up, from 1 to 4, but is a seam.
TEST_F(PlantedTree, AnIncludeFromAHigherFloorIsReported)
{
    plant(QStringLiteral("infra/Base.h"), {});
    plant(QStringLiteral("platform/Stand.h"), {QStringLiteral("infra/Base.h"), QStringLiteral("call/AudioInput.h")});
    plant(QStringLiteral("call/AudioInput.h"), {});
    plant(QStringLiteral("call/Watcher.cpp"), {QStringLiteral("platform/Stand.h"), QStringLiteral("notch/Island.h")});
    plant(QStringLiteral("notch/Island.h"), {QStringLiteral("call/AudioInput.h")});
    plant(QStringLiteral("app/main.cpp"), {QStringLiteral("notch/Island.h")});
    plant(QStringLiteral("ui/Look.h"), {QStringLiteral("app/Window.h")});
    plant(QStringLiteral("app/Window.h"), {});

    EXPECT_EQ(lines(layers::includesFromAbove(includes())), "call/Watcher.cpp -> notch/Island.h\nui/Look.h -> app/Window.h");
}

// All four folders are features on one floor, so nothing comes from above. clipboard leads into
// the circle, but no folder leads back to it, so it is not named.
TEST_F(PlantedTree, FeaturesIncludingOneAnotherRoundAreACycle)
{
    plant(QStringLiteral("notes/Note.h"), {QStringLiteral("search/Index.h")});
    plant(QStringLiteral("search/Index.h"), {QStringLiteral("recap/Recap.h")});
    plant(QStringLiteral("recap/Recap.h"), {QStringLiteral("notes/Note.h")});
    plant(QStringLiteral("clipboard/Clip.h"), {QStringLiteral("notes/Note.h")});

    EXPECT_EQ(lines(layers::includesFromAbove(includes())), "");
    EXPECT_EQ(lines(layers::folderCycles(includes())), "notes, recap, search");
}

// The platform implements interfaces a feature owns, so that seam is no cycle; any other header of
// the feature is an include from above.
TEST_F(PlantedTree, ThePlatformMayIncludeOnlyTheFeaturesSeams)
{
    plant(QStringLiteral("platform/Pulse.h"), {QStringLiteral("call/AudioInput.h")});
    plant(QStringLiteral("call/AudioInput.h"), {});
    plant(QStringLiteral("call/Watcher.h"), {QStringLiteral("platform/Pulse.h")});
    EXPECT_EQ(lines(layers::includesFromAbove(includes())), "");
    EXPECT_EQ(lines(layers::folderCycles(includes())), "");

    // The same two folders as before, but Watcher.h is no seam, so the step from floor 1 to floor
    // 4 is now reported.
    plant(QStringLiteral("platform/Pulse.h"), {QStringLiteral("call/Watcher.h")});
    EXPECT_EQ(lines(layers::includesFromAbove(includes())), "platform/Pulse.h -> call/Watcher.h");
}

} // namespace
