#include "platform/LoginItem.h"

#include <QCoreApplication>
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

} // namespace
