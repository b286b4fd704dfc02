/*
 * Drives the owner password prompt at two levels: the prompt object alone, and the dialog that
 * PasswordOwnerAuthentication opens from QML. Both use a check that records what it was given and
 * stays unanswered until the test finishes it, so the states before, during and after a check can
 * each be inspected. A confirmed password goes to that check; an accepted one answers true, a
 * rejected one leaves the prompt waiting for another try, and cancelling or closing answers false.
 * The dialog tests run with real windows, focus and key presses, so they pump the event loop at
 * set points.
 */
#include "l10n/L10n.h"
#include "notch/InLanguage.h"
#include "notes/OwnerPasswordPrompt.h"
#include "notes/PasswordOwnerAuthentication.h"

#include <QGuiApplication>
#include <QPromise>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

// The QML module is linked as a static plugin. Without this reference the linker may drop it, and
// the engine would not find the prompt's types.
Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// A password check the test finishes itself.
struct ManualCheck
{
    QStringList accounts;
    QList<QByteArray> passwords;
    std::shared_ptr<QPromise<bool>> promise;

    // The returned function captures `this`, so the ManualCheck must outlive every prompt that
    // holds it. Each call replaces `promise`, which is shared because QPromise cannot be copied.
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

    // Ends the latest check, so one must have been started first. The events are processed here
    // because the result reaches the prompt through the event loop; without that the callers' next
    // lines would still see a check under way.
    void finish(bool owner)
    {
        promise->addResult(owner);
        promise->finish();
        QCoreApplication::processEvents();
    }
};

TEST(OwnerPasswordPrompt, ConfirmingChecksThePasswordOnceAndAnswersTheResult)
{
    test::InLanguage portuguese("pt");
    ManualCheck check;
    OwnerPasswordPrompt prompt(QStringLiteral("Desbloquear a nota"), QStringLiteral("ana"), check.function());
    QSignalSpy finished(&prompt, &OwnerPasswordPrompt::finished);
    EXPECT_EQ(prompt.confirmText(), QStringLiteral("Desbloquear"));
    EXPECT_FALSE(prompt.canConfirm(QString()));
    // An empty password is turned away before the check, so no account is recorded.
    prompt.confirm(QString());
    EXPECT_TRUE(check.accounts.isEmpty());
    EXPECT_EQ(prompt.checkingText(), QString());

    prompt.confirm(QStringLiteral("s\u00eanha"));
    EXPECT_TRUE(prompt.checking());
    EXPECT_EQ(prompt.checkingText(), QStringLiteral("Verificando a senha…"));
    EXPECT_FALSE(prompt.canConfirm(QStringLiteral("outra")));
    // Confirming again during a check does nothing: the lists below still hold one entry each.
    prompt.confirm(QStringLiteral("outra"));
    EXPECT_EQ(check.accounts, QStringList{"ana"});
    // The password is passed on as UTF-8. Its five characters become six bytes, since the ê takes
    // two; a Latin-1 conversion would give five and fail here.
    EXPECT_EQ(check.passwords, QList<QByteArray>{QStringLiteral("s\u00eanha").toUtf8()});
    EXPECT_TRUE(finished.isEmpty());

    check.finish(true);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.at(0).at(0).toBool(), true);
    EXPECT_FALSE(prompt.checking());
    EXPECT_EQ(prompt.checkingText(), QString());
}

TEST(OwnerPasswordPrompt, ARejectedPasswordSaysSoAndTheNextTryCanOpen)
{
    test::InLanguage portuguese("pt");
    ManualCheck check;
    OwnerPasswordPrompt prompt(QStringLiteral("r"), QStringLiteral("ana"), check.function());
    QSignalSpy finished(&prompt, &OwnerPasswordPrompt::finished);
    EXPECT_EQ(prompt.refusal(), QString());
    prompt.confirm(QStringLiteral("errada"));
    check.finish(false);
    // A rejection is not an answer: finished() stays silent so that the caller keeps waiting while
    // the user tries again.
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_FALSE(prompt.checking());
    EXPECT_EQ(prompt.refusal(), QStringLiteral("A senha não foi aceita. Tente de novo."));
    EXPECT_TRUE(prompt.canConfirm(QStringLiteral("certa")));

    prompt.confirm(QStringLiteral("certa"));
    // The refusal is cleared as soon as the next check starts, not when it ends.
    EXPECT_EQ(prompt.refusal(), QString());
    check.finish(true);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_EQ(check.passwords, (QList<QByteArray>{"errada", "certa"}));
}

// Two orders are covered: cancelling after a rejection, and cancelling while a check is still
// running. In the second, the check later says true, and the answer must remain the single false
// already given.
TEST(OwnerPasswordPrompt, ACancelAnswersFalseOnceWhateverTheCheckSaysLater)
{
    ManualCheck check;
    OwnerPasswordPrompt rejected(QStringLiteral("r"), QStringLiteral("ana"), check.function());
    QSignalSpy rejectedSpy(&rejected, &OwnerPasswordPrompt::finished);
    rejected.confirm(QStringLiteral("errada"));
    check.finish(false);
    rejected.cancel();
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

// Opens the dialog through PasswordOwnerAuthentication and keeps what it answers. Derived fixtures
// add a language as their parameter.
class PasswordOwnerAuthenticationTest : public ::testing::Test
{
protected:
    // Asks for the owner, where password checks are `available` or not.
    void ask(bool available)
    {
        // The QML modules are compiled into the resources, so the engine has to search there when
        // the prompt is loaded.
        engine.addImportPath(QStringLiteral("qrc:/"));
        authentication = std::make_unique<PasswordOwnerAuthentication>(
            engine, PasswordOwnerAuthentication::Account{QStringLiteral("ana"), [available] { return available; },
                                                         check.function()});
        authentication->authenticate(QStringLiteral("Desbloquear a nota"), &context,
                                     [this](bool owner) { answer = owner; });
    }

    // Finds a visible window by its title, or returns null. The title is the reason in the
    // language in force, so tests in another language must pass the translated text.
    static QWindow *dialog(const QString &title = QStringLiteral("Desbloquear a nota"))
    {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->title() == title)
                return window;
        }
        return nullptr;
    }

    // The texts shown under `item`, in the order of the item tree.
    static QStringList textsUnder(QQuickItem &item)
    {
        QStringList texts;
        for (QQuickItem *child : item.childItems()) {
            // A hidden item is skipped together with everything below it, so the list holds only
            // what the user could see.
            if (!child->isVisible())
                continue;
            // Items without a "text" property are passed over by name lookup, which spares the
            // test from knowing each control's class. Their children are still visited.
            if (child->metaObject()->indexOfProperty("text") >= 0 && !child->property("text").toString().isEmpty())
                texts.append(child->property("text").toString());
            texts += textsUnder(*child);
        }
        return texts;
    }

    // Whether the spinner under `checking` is drawn in a colour that stands out from the prompt's
    // dark ground, as the window shows it.
    static bool spinnerStandsOut(QQuickWindow &window, QQuickItem &checking)
    {
        QQuickItem *spinner = nullptr;
        for (QQuickItem *child : checking.childItems()) {
            // Compared by class name because the class belongs to Qt's private headers.
            if (child->inherits("QQuickBusyIndicator"))
                spinner = child;
        }
        if (!spinner || !spinner->isVisible())
            return false;
        // It fades in as it starts.
        const auto *face = spinner->property("contentItem").value<QQuickItem *>();
        // A grab taken during the fade would measure a paler spinner than the one that stays on
        // screen.
        if (!face || !QTest::qWaitFor([face] { return face->opacity() == 1; }))
            return false;
        const QImage shown = window.grabWindow();
        const QColor ground = window.color();
        // Rounded outwards to whole pixels, so the spinner's edges are included. QRect's bottom
        // and right are the last pixels inside it, hence the `<=` in the loops.
        const QRect area = spinner->mapRectToScene(QRectF(0, 0, spinner->width(), spinner->height())).toAlignedRect();
        int strongest = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                // Keeps the largest difference in a single channel, without adding channels up. On
                // a ground of (20, 20, 20), a pixel of (120, 20, 20) differs by 100 and passes the
                // limit of 96, while (100, 100, 100) differs by 80 and does not.
                strongest = std::max({strongest, std::abs(pixel.red() - ground.red()),
                                      std::abs(pixel.green() - ground.green()), std::abs(pixel.blue() - ground.blue())});
            }
        }
        return strongest >= 96;
    }

    // Lets a closed dialog go away. Deferred deletions wait for control to return to an event
    // loop, which a test body does not do, so they are sent explicitly before the other events.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so `authentication` goes before the context, the
    // check and the engine it was given.
    QQmlEngine engine;
    ManualCheck check;
    QObject context;
    std::unique_ptr<PasswordOwnerAuthentication> authentication;
    // Empty means not answered yet. EXPECT_FALSE(answer) therefore checks that no answer has come,
    // while EXPECT_EQ(answer, false) checks that the answer was no.
    std::optional<bool> answer;
};

TEST_F(PasswordOwnerAuthenticationTest, WithoutPasswordChecksTheAnswerIsFalseAtOnceAndNothingIsShown)
{
    ask(false);
    // No events have been processed since ask(), so the answer was given within the call itself.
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
    // The password has been handed over, but the caller hears nothing until the check ends.
    EXPECT_FALSE(answer);
    check.finish(true);
    EXPECT_EQ(answer, true);
    settle();
    EXPECT_FALSE(dialog());
}

// The expected reason and button texts for one language.
struct PromptLanguageCase
{
    const char *language;
    const char *reason;
    const char *cancel;
    const char *confirm;
};

// The base fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PasswordPromptLanguageTest : public PasswordOwnerAuthenticationTest,
                                   public ::testing::WithParamInterface<PromptLanguageCase>
{
};

// The store asks with its Portuguese reason; the prompt shows it, as its title and its heading,
// and its buttons in the language in force.
TEST_P(PasswordPromptLanguageTest, ThePromptSpeaksTheLanguageInForce)
{
    const PromptLanguageCase &c = GetParam();
    // Set before ask(), so that the prompt is built in this language, and kept until the test
    // ends.
    test::InLanguage language(c.language);
    ask(true);
    auto *window = qobject_cast<QQuickWindow *>(dialog(QString::fromUtf8(c.reason)));
    ASSERT_TRUE(window);
    const QStringList texts = textsUnder(*window->contentItem());
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.reason))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.cancel))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.confirm))) << texts.join(QLatin1Char('|')).toStdString();
    // Closing the window gives the caller its answer directly, with no event processing in
    // between.
    window->close();
    EXPECT_EQ(answer, false);
}

INSTANTIATE_TEST_SUITE_P(Languages, PasswordPromptLanguageTest,
                         ::testing::Values(PromptLanguageCase{"pt", "Desbloquear a nota", "Cancelar", "Desbloquear"},
                                           PromptLanguageCase{"en", "Unlock the note", "Cancel", "Unlock"}),
                         [](const ::testing::TestParamInfo<PromptLanguageCase> &info) {
                             return std::string(info.param.language);
                         });

// The texts shown during a check and after a rejection, for one language.
struct RefusalCase
{
    const char *language;
    const char *checking;
    const char *refusal;
};

class PasswordPromptRefusalTest : public PasswordOwnerAuthenticationTest,
                                  public ::testing::WithParamInterface<RefusalCase>
{
};

// A wrong password typed into the prompt: it stays open, says why, and takes the right one next.
TEST_P(PasswordPromptRefusalTest, AWrongPasswordKeepsThePromptOpenAndSaysSo)
{
    test::InLanguage language(GetParam().language);
    ask(true);
    auto *window = qobject_cast<QQuickWindow *>(dialog(L10n::t(QStringLiteral("Desbloquear a nota"))));
    ASSERT_TRUE(window);
    // Key presses reach the password field only when the window is active and the field has focus,
    // so the test waits for both before typing.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto *field = window->findChild<QQuickItem *>(QStringLiteral("password"));
    auto *refusal = window->findChild<QQuickItem *>(QStringLiteral("refusal"));
    ASSERT_TRUE(field && refusal);
    EXPECT_FALSE(refusal->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }));

    // A std::string yields just its six letters; looping over the literal itself would also send
    // its terminating null as a key.
    for (const char typed : std::string("errada"))
        QTest::keyClick(window, typed);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(check.passwords, QList<QByteArray>{"errada"});
    // The check takes seconds when the password is wrong: the prompt says it is at work and takes
    // no second press meanwhile.
    auto *confirm = window->findChild<QQuickItem *>(QStringLiteral("confirm"));
    auto *checking = window->findChild<QQuickItem *>(QStringLiteral("checking"));
    ASSERT_TRUE(confirm && checking);
    // Item positions are settled in the polish step, and the spinner measurement below depends on
    // them.
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_TRUE(checking->isVisible());
    EXPECT_TRUE(textsUnder(*checking).contains(QString::fromUtf8(GetParam().checking)))
        << textsUnder(*checking).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(spinnerStandsOut(*window, *checking));
    check.finish(false);
    settle();
    EXPECT_FALSE(answer);
    // The same window as before, not a new one opened for the second try.
    EXPECT_EQ(dialog(L10n::t(QStringLiteral("Desbloquear a nota"))), window);
    EXPECT_TRUE(refusal->isVisible());
    EXPECT_EQ(refusal->property("text").toString(), QString::fromUtf8(GetParam().refusal));
    // The field is emptied and takes the focus back, so the next password can be typed without a
    // click and without remains of the first.
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_FALSE(checking->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }));

    for (const char typed : std::string("certa"))
        QTest::keyClick(window, typed);
    // The button was disabled during the check; with text in the field again it has to be usable
    // before Return is pressed.
    EXPECT_TRUE(confirm->isEnabled());
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(check.passwords, (QList<QByteArray>{"errada", "certa"}));
    check.finish(true);
    EXPECT_EQ(answer, true);
    settle();
    EXPECT_FALSE(dialog(L10n::t(QStringLiteral("Desbloquear a nota"))));
}

INSTANTIATE_TEST_SUITE_P(Languages, PasswordPromptRefusalTest,
                         ::testing::Values(RefusalCase{"pt", "Verificando a senha…", "A senha não foi aceita. Tente de novo."},
                                           RefusalCase{"en", "Checking the password…",
                                                       "The password was not accepted. Try again."}),
                         [](const ::testing::TestParamInfo<RefusalCase> &info) {
                             return std::string(info.param.language);
                         });

// The asking window is shown and active before the request, since the prompt has to find it
// without being told.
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
    // Adds the horizontal and vertical offsets and leaves room for rounding. With the geometry set
    // above, the asking window's centre is (599, 399); a prompt centred on (600, 400) is off by 1
    // + 1 = 2 and passes, one on (601, 400) is off by 3 and fails.
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    // The prompt is closed while `asking` still exists; as a local it is destroyed before the
    // fixture's members.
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
    // Closing must not submit anything: the check was not called.
    EXPECT_TRUE(check.accounts.isEmpty());
}

} // namespace
