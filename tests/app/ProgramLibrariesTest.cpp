#include "app/GifModule.h"
#include "camera/CameraModule.h"
#include "images/PdfModule.h"
#include "infra/FeatureModule.h"
#include "infra/UserDefaults.h"
#include "platform/CanberraModule.h"
#include "platform/PamModule.h"
#include "platform/PulseAudioModule.h"
#include "platform/SecretServiceModule.h"
#include "screenshots/TesseractModule.h"
#include "storage/CryptoModule.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace rv;

const QString program = QStringLiteral(RV_PROGRAM);

// The shared libraries the dynamic linker loads before the program's main, as it lists them when
// told to trace them instead of running the program.
QByteArray librariesAtStart()
{
    QProcess linker;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    linker.setProcessEnvironment(environment);
    linker.start(program, {});
    EXPECT_TRUE(linker.waitForFinished());
    return linker.readAllStandardOutput();
}

class LibraryOfOneFeatureTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(LibraryOfOneFeatureTest, IsNotLoadedWithTheProgram)
{
    const QByteArray libraries = librariesAtStart();
    ASSERT_TRUE(libraries.contains("libQt6Quick")) << libraries.toStdString();
    EXPECT_FALSE(libraries.contains(GetParam())) << libraries.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryOfOneFeatureTest,
                         ::testing::Values("libtesseract", "libleptonica", "libcanberra", "libopencv", "libsecret",
                                           "libgio", "libpam", "libQt6Multimedia", "libgst", "libQt6Pdf",
                                           "libpulse", "libgif", "libcrypto"));

// The program as a user starts it (offscreen, in this test's folders, with no session bus), run
// until its first frame is on screen; its trace so far in `trace`.
class ProgramStartTest : public ::testing::Test
{
protected:
    ~ProgramStartTest() override
    {
        running.terminate();
        running.waitForFinished();
    }

    // `logging`: Qt logging rules for the run, none when empty.
    bool startsUntilTheFirstFrame(const QString &logging = {})
    {
        // A returning user: a first start opens the introduction instead of the island.
        UserDefaults::standard().setValue(QStringLiteral("rodudovirer.didOnboard"), true);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TESMAR_PELDA_DEBUG"), QStringLiteral("1"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        if (!logging.isEmpty())
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), logging);
        running.setProcessEnvironment(environment);
        running.setReadChannel(QProcess::StandardError);
        running.start(program, {});
        if (!running.waitForStarted())
            return false;
        while (!trace.contains(firstFrame) && running.waitForReadyRead(60000))
            trace += running.readAllStandardError();
        return trace.contains(firstFrame);
    }

    static constexpr const char *firstFrame = "[trace] first-frame";
    QProcess running;
    QByteArray trace;
};

// Qt Quick Controls only comes with the opened island.
TEST_F(ProgramStartTest, TheFirstFrameComesWithoutQtQuickControls)
{
    ASSERT_TRUE(startsUntilTheFirstFrame()) << trace.toStdString();

    QFile maps(QStringLiteral("/proc/%1/maps").arg(running.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libQt6Quick.so")) << mapped.toStdString();
    EXPECT_FALSE(mapped.contains("libQt6QuickTemplates2")) << mapped.toStdString();
}

// Each collapsed pill (and what it is made of) comes from its file the first time its activity
// shows; the idle island's first frame loads none of them.
TEST_F(ProgramStartTest, TheFirstFrameLoadsNoCollapsedPill)
{
    ASSERT_TRUE(startsUntilTheFirstFrame(QStringLiteral("qt.qml.import.debug=true"))) << trace.toStdString();

    const QByteArray loaded = trace.left(trace.indexOf(firstFrame));
    ASSERT_TRUE(loaded.contains("notch/IslandView.qml")) << loaded.toStdString();
    for (const char *file : {"CollapsedToast.qml", "CollapsedCall.qml", "CollapsedFocus.qml", "CollapsedAgenda.qml",
                             "CollapsedNowPlaying.qml", "CollapsedAgent.qml", "PillControl.qml", "Waveform.qml"})
        EXPECT_FALSE(loaded.contains(file)) << file;
}

struct ModuleCase
{
    const char *name;
    const char *fileName;
    const char *symbol;
};

class FeatureModuleBesideProgramTest : public ::testing::TestWithParam<ModuleCase>
{
};

// Where the program looks for its modules when it runs from the build folder.
TEST_P(FeatureModuleBesideProgramTest, LoadsWithItsEntryPoint)
{
    FeatureModule module(QFileInfo(program).absolutePath() + QLatin1Char('/') + QLatin1String(GetParam().fileName));
    EXPECT_NE(module.resolve(GetParam().symbol), nullptr);
}

// Work that matters only where a feature ran (refusing the keyring's waiting questions as the
// program quits) never loads the feature's module for it.
// What a process has loaded stays loaded, so the check runs in a child started afresh from this
// test program (not forked from it), whatever the tests before it loaded here.
TEST(FeatureModuleLoaded, IsFoundOnlyOnceAFeatureLoadedTheModule)
{
    const QString path = QFileInfo(program).absolutePath() + QLatin1Char('/') + QLatin1String(secretServiceModule::fileName);
    const auto firstLoad = [&path]() -> const char * {
        if (FeatureModule::resolveLoaded(path, secretServiceModule::cancelSymbol))
            return "found before any feature loaded the module";
        FeatureModule module(path);
        if (!module.resolve(secretServiceModule::itemsSymbol))
            return "the module did not load";
        const QFunctionPointer cancel = FeatureModule::resolveLoaded(path, secretServiceModule::cancelSymbol);
        if (!cancel)
            return "not found once a feature loaded the module";
        if (cancel != module.resolve(secretServiceModule::cancelSymbol))
            return "found a function other than the feature's";
        return nullptr;
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const char *fault = firstLoad();
            if (fault)
                std::fputs(fault, stderr);
            std::_Exit(fault ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Modules, FeatureModuleBesideProgramTest,
    ::testing::Values(ModuleCase{"Tesseract", tesseractModule::fileName, tesseractModule::recognizeSymbol},
                      ModuleCase{"Canberra", canberraModule::fileName, canberraModule::playSymbol},
                      ModuleCase{"SecretService", secretServiceModule::fileName, secretServiceModule::itemsSymbol},
                      ModuleCase{"Pam", pamModule::fileName, pamModule::checkSymbol},
                      ModuleCase{"Camera", cameraModule::fileName, cameraModule::makeBackendSymbol},
                      ModuleCase{"Pdf", pdfModule::fileName, pdfModule::renderSymbol},
                      ModuleCase{"PulseAudio", pulseAudioModule::fileName, pulseAudioModule::makeClientSymbol},
                      ModuleCase{"Gif", gifModule::fileName, gifModule::addFrameSymbol},
                      ModuleCase{"Crypto", cryptoModule::fileName, cryptoModule::sealSymbol}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
