#include "notes/OwnerPasswordPrompt.h"
#include "notes/PasswordOwnerAuthentication.h"

#include <QGuiApplication>
#include <QPromise>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// A password check the test finishes itself.
struct ManualCheck
{
    QStringList accounts;
    QList<QByteArray> passwords;
    std::shared_ptr<QPromise<bool>> promise;

    OwnerPasswordPrompt::Check function()
    {
        return [this](const QString &account, QByteArray password) {
            accounts.append(account);
            passwords.append(password);
            promise = std::make_shared<QPromise<bool>>();
            promise->start();
            return promise->future();
        };
    }

    void finish(bool owner)
    {
        promise->addResult(owner);
        promise->finish();
        QCoreApplication::processEvents();
    }
};

TEST(OwnerPasswordPrompt, ConfirmingChecksThePasswordOnceAndAnswersTheResult)
{
    ManualCheck check;
    OwnerPasswordPrompt prompt(QStringLiteral("Desbloquear a nota"), QStringLiteral("ana"), check.function());
    QSignalSpy finished(&prompt, &OwnerPasswordPrompt::finished);
    EXPECT_EQ(prompt.confirmText(), QStringLiteral("Desbloquear"));
    EXPECT_FALSE(prompt.canConfirm(QString()));
    prompt.confirm(QString());
    EXPECT_TRUE(check.accounts.isEmpty());

    prompt.confirm(QStringLiteral("s\u00eanha"));
    EXPECT_TRUE(prompt.checking());
    EXPECT_FALSE(prompt.canConfirm(QStringLiteral("outra")));
    prompt.confirm(QStringLiteral("outra"));
    EXPECT_EQ(check.accounts, QStringList{"ana"});
    EXPECT_EQ(check.passwords, QList<QByteArray>{QStringLiteral("s\u00eanha").toUtf8()});
    EXPECT_TRUE(finished.isEmpty());

    check.finish(true);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.at(0).at(0).toBool(), true);
    EXPECT_FALSE(prompt.checking());
}

TEST(OwnerPasswordPrompt, ARejectedPasswordOrACancelAnswersFalseOnce)
{
    ManualCheck check;
    OwnerPasswordPrompt rejected(QStringLiteral("r"), QStringLiteral("ana"), check.function());
    QSignalSpy rejectedSpy(&rejected, &OwnerPasswordPrompt::finished);
    rejected.confirm(QStringLiteral("errada"));
    check.finish(false);
    ASSERT_EQ(rejectedSpy.size(), 1);
    EXPECT_FALSE(rejectedSpy.at(0).at(0).toBool());

    OwnerPasswordPrompt cancelled(QStringLiteral("r"), QStringLiteral("ana"), check.function());
    QSignalSpy cancelledSpy(&cancelled, &OwnerPasswordPrompt::finished);
    cancelled.confirm(QStringLiteral("certa"));
    cancelled.cancel();
    check.finish(true);
    ASSERT_EQ(cancelledSpy.size(), 1);
    EXPECT_FALSE(cancelledSpy.at(0).at(0).toBool());
}

class PasswordOwnerAuthenticationTest : public ::testing::Test
{
protected:
    // Asks for the owner, where password checks are `available` or not.
    void ask(bool available)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        authentication = std::make_unique<PasswordOwnerAuthentication>(
            engine, PasswordOwnerAuthentication::Account{QStringLiteral("ana"), [available] { return available; },
                                                         check.function()});
        authentication->authenticate(QStringLiteral("Desbloquear a nota"), &context,
                                     [this](bool owner) { answer = owner; });
    }

    static QWindow *dialog()
    {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->title() == QStringLiteral("Desbloquear a nota"))
                return window;
        }
        return nullptr;
    }

    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QQmlEngine engine;
    ManualCheck check;
    QObject context;
    std::unique_ptr<PasswordOwnerAuthentication> authentication;
    std::optional<bool> answer;
};

TEST_F(PasswordOwnerAuthenticationTest, WithoutPasswordChecksTheAnswerIsFalseAtOnceAndNothingIsShown)
{
    ask(false);
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(dialog());
}

TEST_F(PasswordOwnerAuthenticationTest, TheModalPromptShowsTheReasonAndAnswersWhatTheCheckSays)
{
    ask(true);
    QWindow *window = dialog();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->modality(), Qt::ApplicationModal);
    auto *prompt = window->findChild<OwnerPasswordPrompt *>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->account(), QStringLiteral("ana"));
    prompt->confirm(QStringLiteral("segredo"));
    EXPECT_FALSE(answer);
    check.finish(true);
    EXPECT_EQ(answer, true);
    settle();
    EXPECT_FALSE(dialog());
}

TEST_F(PasswordOwnerAuthenticationTest, ThePromptOpensCentredOverTheWindowItWasAskedFrom)
{
    QWindow asking;
    asking.setGeometry(300, 200, 600, 400);
    asking.show();
    asking.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&asking));
    ask(true);
    QWindow *window = dialog();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->transientParent(), &asking);
    const QPoint offset = window->geometry().center() - asking.geometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    window->close();
}

TEST_F(PasswordOwnerAuthenticationTest, ClosingThePromptCancels)
{
    ask(true);
    QWindow *window = dialog();
    ASSERT_TRUE(window);
    window->close();
    EXPECT_EQ(answer, false);
    settle();
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(check.accounts.isEmpty());
}

} // namespace
