#include "infra/UserDefaults.h"
#include "ports/PortsSectionModel.h"
#include "ports/FakePortsSystem.h"
#include "support/ManualScheduler.h"

#include <QCoreApplication>
#include <QPromise>
#include <csignal>
#include <gtest/gtest.h>

using namespace rv;
using Form = PortsSectionModel::StopForm;

namespace {

class PortsSectionTest : public ::testing::Test, protected test::FakePortsSystem
{
protected:
    PortsSectionTest()
    {
        UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("pt"));
        section.setPorts(&ports);
    }

    void scanFinds(const QList<PortEntry> &rows) { finishScan(rows); }
    void refuse(qint32 pid) { answers.insert(pid, ProcessSignals::Result::NotPermitted); }

    QVariantMap row(int index) const { return section.rows().at(index).toMap(); }
    Form form(int index) const { return Form(row(index).value(QStringLiteral("stopForm")).toInt()); }

    test::ManualScheduler scheduler;
    PortsModel ports{scheduler, platform()};
    PortsSectionModel section;
};

TEST_F(PortsSectionTest, ShowsTheScanningThenTheQuietEmptyState)
{
    section.appear();
    EXPECT_EQ(scans, 1);
    EXPECT_FALSE(section.showsList());
    EXPECT_EQ(section.emptySymbol(), QStringLiteral("dot.radiowaves.left.and.right"));
    EXPECT_EQ(section.emptyTitle(), QStringLiteral("Varrendo os arredores…"));
    scanFinds({});
    EXPECT_EQ(section.emptySymbol(), QStringLiteral("network"));
    EXPECT_EQ(section.emptyLine(), QStringLiteral("Nenhum serviço local está escutando agora."));
    EXPECT_EQ(section.countText(), QStringLiteral("0 escutando"));
}

TEST_F(PortsSectionTest, OnlyOneRowIsArmedAndConfirmingMarksEveryRowOfTheProcess)
{
    section.appear();
    scanFinds({entry(3000, 7, "Next.js"), entry(3001, 7, "Next.js"), entry(8080, 9, "")});
    EXPECT_EQ(section.countText(), QStringLiteral("3 escutando"));
    EXPECT_EQ(row(2).value(QStringLiteral("label")), QStringLiteral("node"));
    EXPECT_EQ(row(2).value(QStringLiteral("commandLine")), QStringLiteral("node · PID 9"));
    EXPECT_EQ(row(2).value(QStringLiteral("port")), QStringLiteral("8080"));

    section.arm(row(0).value(QStringLiteral("id")).toString());
    section.arm(row(2).value(QStringLiteral("id")).toString());
    EXPECT_EQ(form(0), Form::Stop);
    EXPECT_EQ(form(2), Form::Confirm);

    section.arm(row(0).value(QStringLiteral("id")).toString());
    section.confirm(row(0).value(QStringLiteral("id")).toString());
    EXPECT_EQ(sent.last().second, SIGTERM);
    EXPECT_EQ(form(0), Form::Force);
    EXPECT_EQ(form(1), Form::Force);
    EXPECT_FALSE(row(0).value(QStringLiteral("showsOpen")).toBool());
    EXPECT_EQ(form(2), Form::Stop);
    EXPECT_TRUE(section.pendingKill().isEmpty());
}

TEST_F(PortsSectionTest, ARefusalShowsTheBannerUntilAStopIsArmed)
{
    section.appear();
    scanFinds({entry(5432, 512, "PostgreSQL")});
    refuse(512);
    const QString id = row(0).value(QStringLiteral("id")).toString();
    section.arm(id);
    section.confirm(id);
    EXPECT_EQ(section.errorText(), QStringLiteral("PostgreSQL roda como outro usuário — sem permissão."));
    EXPECT_EQ(form(0), Form::Stop);
    section.arm(id);
    EXPECT_TRUE(section.errorText().isEmpty());
}

} // namespace
