/*
 * Starts the built program as a child process with developer switches in its environment and
 * judges the run from outside, by exit status and code, standard error and the files it leaves.
 * Runs that end by themselves go through launch(); tests that must watch, stop or overlap a run
 * hold their own QProcess and call start() and finished() on it. Pictures go to a fresh temporary
 * folder and are read back with QImage or giflib. The crash report lies outside those folders, at
 * one path shared by the tests that check it, so a report has to be planted before the launch it
 * is meant for.
 */
#include "diagnostics/CrashReporter.h"
#include "infra/AppPaths.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gif_lib.h>
#include <gtest/gtest.h>

namespace {

using namespace rv;

// RV_PROGRAM has to be defined by the build as a string literal, since QStringLiteral takes
// nothing else.
const QString program = QStringLiteral(RV_PROGRAM);

// The program as a user starts it (offscreen, in this test's folders, with no session bus), with
// the given developer switches; it must end by itself.
struct FinishedRun
{
    // Look at this first: the exit code means something only after NormalExit.
    QProcess::ExitStatus status;
    int code;
    // Only what nobody had read from standard error yet; a caller that read part of it during the
    // run has to append this.
    QByteArray errors;
};

using Switches = QList<std::pair<QString, QString>>;

// Returns without waiting for the process to be up. The caller keeps `running` alive until
// finished() has been called, because destroying a QProcess kills its child.
void start(QProcess &running, const Switches &switches)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // Inserted last, so a switch replaces an inherited variable of the same name, and a later
    // entry in the list replaces an earlier one.
    for (const auto &[name, value] : switches)
        environment.insert(name, value);
    running.setProcessEnvironment(environment);
    running.start(program, {});
}

// Call it once for each run: waitForFinished() also returns false for a process already known to
// have ended. A timeout is recorded as a failure but does not stop the test, as ASSERT macros work
// only in functions returning void.
FinishedRun finished(QProcess &running)
{
    EXPECT_TRUE(running.waitForFinished(60000));
    return {running.exitStatus(), running.exitCode(), running.readAllStandardError()};
}

FinishedRun launch(const Switches &switches)
{
    QProcess running;
    start(running, switches);
    return finished(running);
}

// Worked out in the test process, so it names the child's report only while both resolve the same
// program folder; start() hands this process's environment on to the child.
QString crashFile()
{
    return CrashReporter::crashPath(paths::programFolder());
}

// A file that is missing or cannot be opened reads as empty, just like an empty one, so absence
// has to be checked with QFile::exists().
QByteArray readCrashFile()
{
    QFile file(crashFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces any report already there, as WriteOnly truncates. The file is flushed and closed on
// return, before a child can look at it. A failed ASSERT leaves only this helper; the calling test
// goes on.
void leaveCrashReport(const QByteArray &report)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(crashFile()).absolutePath()));
    QFile file(crashFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(report);
}

// The zero seconds come back as "(0s" in the report's heading, and the debug switch brings out
// lines such as [cold-start].
const QList<std::pair<QString, QString>> idleSoak = {{QStringLiteral("TESMAR_PELDA_IDLESOAK"), QStringLiteral("1")},
                                                    {QStringLiteral("SOAK_SECONDS"), QStringLiteral("0")},
                                                    {QStringLiteral("TESMAR_PELDA_DEBUG"), QStringLiteral("1")}};

TEST(IdleSoakLaunch, ReportsAndExitsWithTheVerdictWithoutTouchingCrashCapture)
{
    const FinishedRun run = launch(idleSoak);
    ASSERT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("── Tesmar Pelda · idle-soak (0s, ilha colapsada) ──\n")) << run.errors.toStdString();
    // The verdict may go either way on a given machine, so the test asks only that text and exit
    // code agree: code 0 needs PASS, any other code needs FAIL.
    EXPECT_TRUE(run.errors.contains(run.code == 0 ? "RESULTADO: PASS\n" : "RESULTADO: FAIL\n")) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(crashFile()));
    // The island's start-up is timed in every mode that starts it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\[cold-start\\] start: \\d+ ms\\n"))
                    .match(QString::fromUtf8(run.errors))
                    .hasMatch())
        << run.errors.toStdString();
}

TEST(IdleSoakLaunch, LeavesThePreviousCrashReportForAnOrdinaryLaunch)
{
    leaveCrashReport("boom\n");

    const FinishedRun run = launch(idleSoak);
    ASSERT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("[crash]")) << run.errors.toStdString();
    // Catches a report that was removed, which would read as empty, as well as one that was
    // rewritten or added to.
    EXPECT_EQ(readCrashFile(), QByteArray("boom\n"));
}

// The program's frames in a crash record carry the names of its functions.
TEST(CrashTestLaunch, RecordsTheSignalWithNamedFrames)
{
    const FinishedRun run = launch({{QStringLiteral("TESMAR_PELDA_CRASHTEST"), QStringLiteral("1")}});
    EXPECT_EQ(run.status, QProcess::CrashExit);
    const QByteArray record = readCrashFile();
    // The record has to open the file, so text from an earlier report ahead of it would fail here.
    EXPECT_TRUE(record.startsWith("\n== Tesmar Pelda terminou inesperadamente (sinal) ==\n")) << record.toStdString();
    // Part of the mangled name, where each identifier follows its length: "finishLaunching" has 15
    // letters.
    EXPECT_TRUE(record.contains("AppDelegate15finishLaunching")) << record.toStdString();
}

// A scene written by the snapshot mode to `path`, with the scene variables `scene`.
Switches snapshot(const QString &path, const Switches &scene)
{
    // The scene comes after the two fixed switches, so an entry of the same name in `scene` wins
    // once start() inserts them in order.
    return Switches{{QStringLiteral("TESMAR_PELDA_SNAPSHOT"), path}, {QStringLiteral("TESMAR_PELDA_DEBUG"), QStringLiteral("1")}}
         + scene;
}

const std::pair<QString, QString> companion{QStringLiteral("SNAP_MODE"), QStringLiteral("companion")};
const std::pair<QString, QString> noDelay{QStringLiteral("SNAP_DELAY"), QStringLiteral("0")};

TEST(SnapshotLaunch, WritesThePngOfTheSceneAndExitsZero)
{
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("companion.png"));
    // With text already at the path, the test also shows that the picture replaces a file. Had the
    // run written nothing, QImage could not read the text and its size would be 0 by 0.
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier file");
    // Closed before the launch, so that no buffered text reaches the file after the program has
    // written its picture.
    earlier.close();

    const FinishedRun run = launch(snapshot(path, {companion, noDelay}));
    ASSERT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_EQ(run.code, 0) << run.errors.toStdString();
    const QImage image(path);
    EXPECT_EQ(image.size(), QSize(280, 220));
    // The mascot is framed on black filling every edge.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(279, 219), QColor(Qt::black));
    // An entirely black picture would pass the corner checks, so the drawn pixels are counted too:
    // more than 500 of the 280 * 220 = 61600 have to differ from black.
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixelColor(x, y) != QColor(Qt::black) ? 1 : 0;
    }
    EXPECT_GT(drawn, 500);
}

struct SceneCase
{
    // Serves both as the value of SNAP_MODE and as the case's name, so it has to be unique and
    // made of letters, digits and underscores.
    const char *mode;
    QSize size;
};

class EveryScene : public ::testing::TestWithParam<SceneCase>
{
};

// Each scene builds its view over its sample data and is written at its own size; a scene whose
// view fails to load writes nothing and exits 1.
TEST_P(EveryScene, IsWrittenAtItsSize)
{
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("scene.png"));
    // The onboarding step goes along with each mode, so one list of switches serves all the cases.
    const FinishedRun run = launch(snapshot(path, {{QStringLiteral("SNAP_MODE"), QString::fromLatin1(GetParam().mode)},
                                                   {QStringLiteral("SNAP_ONBOARD_STEP"), QStringLiteral("2")},
                                                   noDelay}));
    ASSERT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_EQ(run.code, 0) << run.errors.toStdString();
    // A file that is missing or unreadable gives a size of 0 by 0, which matches no case.
    EXPECT_EQ(QImage(path).size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Snapshot, EveryScene,
                         ::testing::Values(SceneCase{"", QSize(780, 432)}, SceneCase{"hero", QSize(1200, 720)},
                                           SceneCase{"onboard", QSize(920, 720)}, SceneCase{"dockusage", QSize(760, 730)},
                                           SceneCase{"lockmusic", QSize(504, 248)}, SceneCase{"notes", QSize(900, 580)},
                                           SceneCase{"clipboard", QSize(900, 580)}, SceneCase{"whatsnew", QSize(680, 720)},
                                           SceneCase{"settings", QSize(980, 740)},
                                           SceneCase{"screenshots", QSize(960, 620)}),
                         [](const auto &info) {
                             // gtest refuses an empty case name, so the mode without text is
                             // listed as "island".
                             const QString mode = QString::fromLatin1(info.param.mode);
                             return mode.isEmpty() ? std::string("island") : mode.toStdString();
                         });

TEST(SnapshotLaunch, APathInAMissingFolderWritesNothingAndExitsOne)
{
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("missing/companion.png"));
    const FinishedRun run = launch(snapshot(path, {companion, noDelay}));
    ASSERT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(QFile::exists(path));
    // The program must not create the folder either: for "missing/companion.png" this is the path
    // of "missing".
    EXPECT_FALSE(QFile::exists(QFileInfo(path).absolutePath()));
}

// The frames of a GIF file as giflib reads them back.
struct ReadGif
{
    // A file that cannot be opened or decoded leaves these starting values, with no frames, no
    // images and no loop count, and the tests' comparisons then fail.
    int frames = 0;
    // In hundredths of a second, the unit of the GIF format; -1 marks a frame without a readable
    // graphics control block.
    QList<int> delays;
    // Unset when no looping extension was found, which differs from a stored 0, meaning endless
    // looping.
    std::optional<int> loopCount;
    // Each frame's own rectangle in its palette colours; frames are not laid over one another and
    // transparency is not applied.
    QList<QImage> images;
};

ReadGif readGif(const QString &path)
{
    ReadGif read;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!gif)
        return read;
    if (DGifSlurp(gif) == GIF_OK) {
        read.frames = gif->ImageCount;
        for (int i = 0; i < gif->ImageCount; ++i) {
            GraphicsControlBlock control;
            // `control` is filled only when the call succeeds, so its delay is read only in that
            // case.
            read.delays.append(DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK ? control.DelayTime : -1);
            const SavedImage &frame = gif->SavedImages[i];
            // The looping extension spans two neighbouring blocks, the application's name and then
            // its data, hence the look at pairs. A frame with fewer than two blocks skips the
            // loop.
            for (int e = 0; e + 1 < frame.ExtensionBlockCount; ++e) {
                const ExtensionBlock &block = frame.ExtensionBlocks[e];
                const ExtensionBlock &next = frame.ExtensionBlocks[e + 1];
                // The byte counts are tested before the bytes, which keeps memcmp and the three
                // indexes inside their blocks. The count is stored low byte first: data bytes 1,
                // 44, 1 give 44 + 256 = 300 loops, and 1, 0, 0 give 0.
                if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11
                    && memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 && next.Bytes[0] == 1)
                    read.loopCount = next.Bytes[1] | (next.Bytes[2] << 8);
            }
            // A frame's own palette takes precedence over the file's. With neither, the loop below
            // is skipped and the image has its size but no defined pixels.
            const ColorMapObject *map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
            QImage image(frame.ImageDesc.Width, frame.ImageDesc.Height, QImage::Format_RGB32);
            for (int y = 0; map && y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // The raster holds one palette index per pixel, row after row: in a frame 280
                    // wide, pixel (5, 2) is at 2 * 280 + 5 = 565.
                    const GifColorType colour = map->Colors[frame.RasterBits[y * image.width() + x]];
                    image.setPixel(x, y, qRgb(colour.Red, colour.Green, colour.Blue));
                }
            }
            read.images.append(image);
        }
    }
    // Frees the frames and palettes, so it has to follow the loop; the QImages hold their own
    // pixels and outlive it.
    DGifCloseFile(gif, &error);
    return read;
}

TEST(SnapshotLaunch, TheAnimationHasFiftyFourFramesOfOneEighteenthOfASecondLoopingAndIgnoresTheDelay)
{
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("companion.gif"));
    QElapsedTimer clock;
    clock.start();
    const FinishedRun run = launch(snapshot(path, {companion, {QStringLiteral("SNAP_GIF"), QStringLiteral("1")},
                                                   {QStringLiteral("SNAP_DELAY"), QStringLiteral("60")}}));
    ASSERT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_EQ(run.code, 0) << run.errors.toStdString();
    // Three seconds of frames; a minute's delay first would still be running.
    EXPECT_LT(clock.elapsed(), 60000);

    const ReadGif gif = readGif(path);
    EXPECT_EQ(gif.frames, 54);
    // The format counts in hundredths, so an eighteenth of a second, 5.56, is stored as 6. The
    // round brackets matter: braces would make a list of the two numbers 54 and 6.
    EXPECT_EQ(gif.delays, QList<int>(54, 6));
    EXPECT_EQ(gif.loopCount, 0);
    ASSERT_FALSE(gif.images.isEmpty());
    EXPECT_EQ(gif.images.first().size(), QSize(280, 220));
}

// Frames 0 and 9 of the mascot's animation lie half a second apart. The two run side by side: a
// snapshot never hands itself over to a program already running.
TEST(SnapshotLaunch, ReducedMotionHoldsTheMascotStill)
{
    test::TempFolder folder;
    const Switches gif{companion, {QStringLiteral("SNAP_GIF"), QStringLiteral("1")}};
    QProcess moving;
    start(moving, snapshot(folder.file(QStringLiteral("moving.gif")), gif));
    QProcess still;
    start(still, snapshot(folder.file(QStringLiteral("still.gif")),
                          gif + Switches{{QStringLiteral("SNAP_REDUCE_MOTION"), QStringLiteral("1")}}));
    // The second run goes on while the first is awaited, and finished() then gives it a minute of
    // its own.
    EXPECT_EQ(finished(moving).code, 0);
    EXPECT_EQ(finished(still).code, 0);

    const ReadGif movingFrames = readGif(folder.file(QStringLiteral("moving.gif")));
    const ReadGif stillFrames = readGif(folder.file(QStringLiteral("still.gif")));
    // Both lists need their full length before at(9) is used, which must not go past the end.
    ASSERT_EQ(movingFrames.images.size(), 54);
    ASSERT_EQ(stillFrames.images.size(), 54);
    // Shows that the two poses do differ in a normal run; without this, equal frames in the still
    // run would prove nothing.
    EXPECT_NE(movingFrames.images.at(0), movingFrames.images.at(9));
    EXPECT_EQ(stillFrames.images.at(0), stillFrames.images.at(9));
}

TEST(LockMusicProbe, ReportsTheSpaceUnavailableWithStatusTwoAndWritesNoFile)
{
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("probe.png"));
    QProcess running;
    // The switches are listed by hand because snapshot() would add the debug switch, whose extra
    // lines would upset the exact comparison of the error output below.
    start(running, {{QStringLiteral("TESMAR_PELDA_SNAPSHOT"), path},
                    {QStringLiteral("SNAP_MODE"), QStringLiteral("lockmusic-probe")}});
    const FinishedRun run = finished(running);
    ASSERT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.errors, QByteArray("[lock-music] FAIL: space unavailable\n"));
    EXPECT_FALSE(QFile::exists(path));
}

// The developer switches come in a fixed order, and whichever runs, no crash report is taken up
// or started and the island does not start (its start is timed in the debug lines).
class DeveloperSwitches : public testing::Test
{
protected:
    void SetUp() override { leaveCrashReport("boom\n"); }
    // Runs after a failed ASSERT in the test body too. Each test has to put its run's output in
    // `errors`, as the last two checks would pass on an empty text. The run also needs the debug
    // switch, without which the start-up line is not expected at all.
    void TearDown() override
    {
        EXPECT_EQ(readCrashFile(), QByteArray("boom\n"));
        EXPECT_FALSE(errors.contains("[cold-start] start")) << errors.toStdString();
        EXPECT_FALSE(errors.contains("[crash]")) << errors.toStdString();
    }

    test::TempFolder folder;
    QByteArray errors;
};

TEST_F(DeveloperSwitches, WithoutAPreviousReportNoCrashFileIsMade)
{
    QFile::remove(crashFile());
    const FinishedRun run = launch(snapshot(folder.file(QStringLiteral("scene.png")), {companion, noDelay}));
    errors = run.errors;
    EXPECT_EQ(run.code, 0) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(crashFile()));
    // Puts back what SetUp() planted and this test removed, since TearDown() expects it.
    leaveCrashReport("boom\n");
}

TEST_F(DeveloperSwitches, TheSnapshotComesBeforeTheIdleSoak)
{
    const QString path = folder.file(QStringLiteral("scene.png"));
    // Zero seconds keep the run short should the soak be chosen after all.
    const FinishedRun run = launch(snapshot(path, {companion, noDelay, {QStringLiteral("TESMAR_PELDA_IDLESOAK"), QStringLiteral("1")},
                                                   {QStringLiteral("SOAK_SECONDS"), QStringLiteral("0")}}));
    errors = run.errors;
    EXPECT_EQ(run.code, 0) << errors.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(errors.contains("idle-soak")) << errors.toStdString();
}

TEST_F(DeveloperSwitches, TheLockMusicTestComesBeforeTheSnapshot)
{
    const QString path = folder.file(QStringLiteral("scene.png"));
    QProcess running;
    // waitForReadyRead() reports on the current read channel, which is standard output unless
    // changed; the awaited line comes on standard error.
    running.setReadChannel(QProcess::StandardError);
    start(running, snapshot(path, {companion, noDelay, {QStringLiteral("TESMAR_PELDA_LOCK_MUSIC_TEST"), QStringLiteral("1")}}));
    // Pieces are collected before searching, so a line split between two reads is still found. The
    // loop also ends when the process does, or when a minute passes without output.
    while (!errors.contains("[lock-music-test] ready for 90 seconds") && running.waitForReadyRead(60000))
        errors += running.readAllStandardError();
    ASSERT_TRUE(errors.contains("[lock-music-test] ready for 90 seconds")) << errors.toStdString();
    // The mode announces 90 seconds, longer than the 60 that finished() waits, so it has to be
    // told to stop.
    running.terminate();
    const FinishedRun run = finished(running);
    errors += run.errors;
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DeveloperSwitches, TheUsagePreviewComesBeforeTheLockMusicTest)
{
    QProcess running;
    start(running, {{QStringLiteral("TESMAR_PELDA_DOCK_PREVIEW"), QStringLiteral("1")},
                    {QStringLiteral("TESMAR_PELDA_LOCK_MUSIC_TEST"), QStringLiteral("1")},
                    {QStringLiteral("TESMAR_PELDA_DEBUG"), QStringLiteral("1")}});
    // The process id in the path below is 0 until the process has started.
    ASSERT_TRUE(running.waitForStarted());
    // Only the usage window loads Qt Quick Controls in this mode: the island does not start.
    const QString maps = QStringLiteral("/proc/%1/maps").arg(running.processId());
    // The file is opened anew at each call, because the list of mapped libraries grows while the
    // program loads. If it cannot be opened, the answer is "not yet".
    const auto usageWindowBuilt = [&] {
        QFile mapped(maps);
        return mapped.open(QIODevice::ReadOnly) && mapped.readAll().contains("libQt6QuickTemplates2");
    };
    // EXPECT rather than ASSERT, so that after a timeout the program is still stopped and its
    // output still reaches TearDown().
    EXPECT_TRUE(QTest::qWaitFor(usageWindowBuilt, 60000));
    running.terminate();
    const FinishedRun run = finished(running);
    errors = run.errors;
    EXPECT_FALSE(errors.contains("[lock-music-test]")) << errors.toStdString();
}

} // namespace
