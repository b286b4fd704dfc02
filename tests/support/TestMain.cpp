#include "infra/FeatureModule.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test process runs headless, against its own empty data, config and runtime folders, so
// that no test sees the user's files or another test's.
int main(int argc, char **argv)
{
    const bool wantsX11 = qEnvironmentVariableIsSet("RV_X11_TEST");
    if (wantsX11 && qEnvironmentVariableIsSet("RV_TEST_DISPLAY")) {
        qputenv("DISPLAY", qgetenv("RV_TEST_DISPLAY"));
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");

    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QByteArray folder = (home.path() + QLatin1Char('/') + QLatin1String(variable)).toUtf8();
        QDir().mkpath(QString::fromUtf8(folder));
        QFile::setPermissions(QString::fromUtf8(folder),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(variable, folder);
    }

    QGuiApplication app(argc, argv);
    // Text recognition, sounds, the keyring and PAM live in modules beside the program.
    rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
