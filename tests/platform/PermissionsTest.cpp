#include "platform/Permissions.h"

#include "support/FakeWorkspace.h"
#include "support/FileModes.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QHash>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

using namespace rv;
using State = Permissions::State;
using Kind = Permissions::Kind;

namespace {

// The desktop's permissions over temporary folders. Tests run as root, whom access(2) refuses
// nothing, so what each path answers is set here.
class PermissionsTest : public ::testing::Test
{
protected:
    std::unique_ptr<Permissions> permissions()
    {
        Permissions::Desktop desktop;
        desktop.videoClassFolder = folder.file(QStringLiteral("sys"));
        desktop.udevData = folder.file(QStringLiteral("udev"));
        desktop.devFolder = folder.file(QStringLiteral("dev"));
        desktop.access = [this](const QString &path, int) { return answers.value(path, 0); };
        desktop.calendarFolder = folder.file(QStringLiteral("data/RodudoVirer/Calendars"));
        desktop.otherCalendarFolder = folder.file(QStringLiteral("data/evolution/calendar"));
        desktop.workspace = &workspace;
        desktop.trusted = [this] { return trusted; };
        desktop.loginEnabled = [] { return false; };
        desktop.toggleLogin = [] {};
        return Permissions::onDesktop(std::move(desktop));
    }

    void addVideoNode(int number, int error)
    {
        QDir().mkpath(folder.file(QStringLiteral("sys/video%1").arg(number)));
        answers.insert(folder.file(QStringLiteral("dev/video%1").arg(number)), error);
    }

    // The answer of a request, once it has come.
    std::optional<State> answerOf(Permissions &subject, Kind kind)
    {
        QObject context;
        std::optional<State> answer;
        subject.request(kind, &context, [&](State state) { answer = state; });
        EXPECT_FALSE(answer) << "answered before the next turn of the loop";
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }));
        return answer;
    }

    test::TempFolder folder;
    test::FakeWorkspace workspace;
    QHash<QString, int> answers;
    bool trusted = false;
};

struct CameraCase
{
    const char *name;
    QList<int> nodeErrors; // one video node per entry: what access(2) answers for it
    State expected;
};

class CameraState : public PermissionsTest, public ::testing::WithParamInterface<CameraCase>
{
};

TEST_P(CameraState, FollowsWhatTheNodesAllow)
{
    for (int i = 0; i < GetParam().nodeErrors.size(); ++i)
        addVideoNode(i, GetParam().nodeErrors.at(i));
    const auto subject = permissions();
    EXPECT_EQ(subject->state(Kind::Camera), GetParam().expected);
    EXPECT_EQ(answerOf(*subject, Kind::Camera), GetParam().expected);
    EXPECT_TRUE(workspace.opened.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, CameraState,
    ::testing::Values(CameraCase{"NoNodeIsNoCamera", {}, State::Absent},
                      CameraCase{"EveryNodeRefuses", {EACCES, EPERM}, State::Denied},
                      CameraCase{"OneAllowed", {EACCES, 0}, State::Granted},
                      CameraCase{"NodesMissingRefuseNothing", {ENOENT}, State::NotRequested},
                      CameraCase{"AMissingNodeBesideARefusal", {ENOENT, EACCES}, State::Denied}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PermissionsTest, AllowingTheCalendarsMakesTheProgramsFolderPrivateAndShowsIt)
{
    const auto subject = permissions();
    ASSERT_EQ(subject->state(Kind::Calendars), State::NotRequested);

    EXPECT_EQ(answerOf(*subject, Kind::Calendars), State::Granted);
    const QString own = folder.file(QStringLiteral("data/RodudoVirer/Calendars"));
    EXPECT_EQ(test::modeOf(own), 0700);
    EXPECT_EQ(workspace.opened, QList<QUrl>{QUrl::fromLocalFile(own)});

    // "Abrir Ajustes" shows the same folder.
    subject->openSettings(Kind::Calendars);
    EXPECT_EQ(workspace.opened.size(), 2);
}

TEST_F(PermissionsTest, APresentCalendarFolderThatCannotBeReadIsARefusal)
{
    const QString other = folder.file(QStringLiteral("data/evolution/calendar"));
    QDir().mkpath(other);
    answers.insert(other, EACCES);
    EXPECT_EQ(permissions()->state(Kind::Calendars), State::Denied);

    answers.remove(other);
    EXPECT_EQ(permissions()->state(Kind::Calendars), State::Granted);
}

TEST_F(PermissionsTest, SyntheticInputIsGrantedWithXTestAndNeverRefused)
{
    const auto subject = permissions();
    EXPECT_EQ(subject->state(Kind::Accessibility), State::NotRequested);
    EXPECT_EQ(answerOf(*subject, Kind::Accessibility), State::NotRequested);
    subject->openSettings(Kind::Accessibility);
    EXPECT_TRUE(workspace.opened.isEmpty());

    trusted = true;
    EXPECT_EQ(answerOf(*subject, Kind::Accessibility), State::Granted);
}

TEST_F(PermissionsTest, AnAnswerForAContextThatIsGoneIsDropped)
{
    const auto subject = permissions();
    bool answered = false;
    {
        QObject context;
        subject->request(Kind::Camera, &context, [&](State) { answered = true; });
    }
    QObject later;
    bool laterAnswered = false;
    subject->request(Kind::Camera, &later, [&](State) { laterAnswered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return laterAnswered; }));
    EXPECT_FALSE(answered);
}

} // namespace
