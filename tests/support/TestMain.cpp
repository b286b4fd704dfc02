#include "infra/FeatureModule.h"
#include "support/FreshStateListener.h"
#include "support/QmlWarningListener.h"
#include "ui/ViewTransitions.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test process runs headless, against its own empty data, config and runtime folders, so
// that no test sees the user's files; every test then gets folders of its own (FreshStateListener).
int main(int argc, char **argv)
{
    const bool wantsX11 = qEnvironmentVariableIsSet("RV_X11_TEST");
    if (wantsX11 && qEnvironmentVariableIsSet("RV_TEST_DISPLAY")) {
        qputenv("DISPLAY", qgetenv("RV_TEST_DISPLAY"));
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Nor the user's session bus and keyring: a test that wants a bus starts a private one. Without
    // this, libsecret would reach the desktop's keyring, or start a bus of its own through the
    // X display, and wait on a prompt nobody answers.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/rodudovirer-tests-have-no-session-bus");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");

    QTemporaryDir home;
    if (!home.isValid() || !rv::test::useXdgFoldersUnder(home.path()))
        return 2;

    // A view test measures settled layouts only.
    rv::ViewTransitions::disable();

    QGuiApplication app(argc, argv);
    // Text recognition, sounds, the keyring and PAM live in modules beside the program.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new rv::test::FreshStateListener);
    ::testing::UnitTest::GetInstance()->listeners().Append(new rv::test::QmlWarningListener);
    return RUN_ALL_TESTS();
}
