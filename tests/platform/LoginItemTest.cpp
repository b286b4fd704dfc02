#include "platform/LoginItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using namespace rv;

// The test process runs with a temporary XDG_CONFIG_HOME.
TEST(LoginItemTest, ToggleWritesThenRemovesTheAutostartEntry)
{
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             + QStringLiteral("/autostart/rodudovirer.desktop");
    ASSERT_EQ(LoginItem::autostartFile(), expected);
    ASSERT_FALSE(LoginItem::enabled());

    LoginItem::toggle();
    EXPECT_TRUE(LoginItem::enabled());
    QFile entry(expected);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\"\n"));

    LoginItem::toggle();
    EXPECT_FALSE(LoginItem::enabled());
    EXPECT_FALSE(QFile::exists(expected));
}

TEST(LoginItemTest, ExecutablePathIsQuotedSoNoPartOfItReadsAsAnArgumentOrFieldCode)
{
    const QString text = LoginItem::entryText(QStringLiteral("/opt/my apps/a\"b$c%u"));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"/opt/my apps/a\\\\\"b\\\\$c%%u\"\n"))) << text.toStdString();
}

struct EntryCase
{
    const char *name;
    const char *text;
    bool switchedOff;
};

class LoginItemEntryTest : public ::testing::TestWithParam<EntryCase>
{
};

// Desktops switch an entry off in place; the switch must not show on while nothing starts.
TEST_P(LoginItemEntryTest, AnEntryTheDesktopSwitchedOffCountsAsNotRegistered)
{
    EXPECT_EQ(LoginItem::isSwitchedOff(GetParam().text), GetParam().switchedOff);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginItemEntryTest,
    ::testing::Values(EntryCase{"Plain", "[Desktop Entry]\nType=Application\nExec=x\n", false},
                      EntryCase{"Hidden", "[Desktop Entry]\nType=Application\nHidden=true\n", true},
                      EntryCase{"HiddenFalse", "[Desktop Entry]\nHidden=false\n", false},
                      EntryCase{"GnomeDisabled", "[Desktop Entry]\nX-GNOME-Autostart-enabled = false\n", true},
                      EntryCase{"GnomeEnabled", "[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n", false},
                      EntryCase{"HiddenInAnotherGroup", "[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n",
                                false},
                      EntryCase{"WindowsLineEnds", "[Desktop Entry]\r\nHidden=true\r\n", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LoginItemTest, TurningOnOverAnEntryTheDesktopSwitchedOffWritesTheProgramsOwn)
{
    const QString file = LoginItem::autostartFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile hidden(file);
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.write("[Desktop Entry]\nType=Application\nExec=old\nHidden=true\n");
    hidden.close();
    EXPECT_FALSE(LoginItem::enabled());

    LoginItem::toggle();
    EXPECT_TRUE(LoginItem::enabled());
    LoginItem::toggle();
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
