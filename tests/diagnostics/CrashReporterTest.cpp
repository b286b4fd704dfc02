#include "diagnostics/CrashReporter.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace rv;

TEST(CrashReporter, TakesThePreviousReportOnceAndOpensAnEmptyPrivateFile)
{
    test::TempFolder folder;
    folder.write(QStringLiteral("Diagnostics/last-crash.txt"), "SIGSEGV at 0x0");
    CrashReporter reporter(folder.path());
    reporter.consumePending();
    EXPECT_EQ(reporter.pending(), QStringLiteral("SIGSEGV at 0x0"));
    EXPECT_FALSE(folder.exists(QStringLiteral("Diagnostics/last-crash.txt")));

    ASSERT_TRUE(reporter.openForThisRun());
    EXPECT_GE(reporter.descriptor(), 0);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(CrashReporter::crashPath(folder.path())).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0);

    CrashReporter next(folder.path());
    next.consumePending();
    EXPECT_FALSE(next.pending().has_value());
}
