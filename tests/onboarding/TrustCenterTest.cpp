/*
 * Drives the permission cards of the onboarding against fake permissions and checks what the user
 * would read and what the system was asked. The fixture builds the cards' model inside an
 * onboarding frame, and both work from the `shared` record: a test sets states there, then calls
 * press(), refresh() or answer(), and reads the cards back as maps. The record also lists the
 * requests made and the settings pages opened, so a test can tell a card that asks from one that
 * stays silent. The last test leaves the fake aside and runs the desktop backend with its probes
 * replaced.
 */
#include "onboarding/OnboardingViewModel.h"
#include "onboarding/TrustCenterViewModel.h"

#include "l10n/L10n.h"
#include "notch/InLanguage.h"
#include "ui/OnboardingStyle.h"
#include "platform/A11ySettings.h"
#include "support/FakePermissions.h"
#include "support/FakeWorkspace.h"
#include "support/TempFolder.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>
#include <cerrno>
#include <gtest/gtest.h>

using namespace rv;
using State = Permissions::State;
using Kind = Permissions::Kind;

namespace {

class TrustCenterTest : public ::testing::Test
{
protected:
    // The frame starts on step 1, so back() has a step 0 to go to. appear() runs here, before a
    // test body touches `shared`; a state changed later needs a press, an answer or a refresh
    // before the tests look at it.
    TrustCenterTest()
    {
        auto *trust = new TrustCenterViewModel(std::make_unique<test::FakePermissions>(shared));
        frame = std::make_unique<OnboardingViewModel>(1, trust, a11y);
        frame->appear();
    }

    // Goes through the frame, so the tests press the same model that the frame consults for its
    // primary button.
    TrustCenterViewModel &trust() { return *frame->trust(); }

    // Finds a card by anchor rather than by position. An unknown anchor gives an empty map, whose
    // values read as empty strings: a check against expected words then fails, while a check that
    // a text is empty would still pass.
    QVariantMap card(const char *anchor)
    {
        for (const QVariant &entry : trust().cards()) {
            if (entry.toMap().value(QStringLiteral("anchor")).toString() == QLatin1String(anchor))
                return entry.toMap();
        }
        return {};
    }

    // The order of these members matters. The language is set before the models exist, and the
    // constructor body can use `shared` and `a11y` because they are already built. Destruction
    // runs backwards, so the frame goes first, before the settings, the record and the language it
    // works with.
    const test::InLanguage language{"pt"};
    test::FakePermissions::Shared shared;
    A11ySettings a11y;
    std::unique_ptr<OnboardingViewModel> frame;
};

// No state is set beforehand, so this pins down what the fake's initial states look like: a button
// to allow, a white tint and no refusal note on each of the three cards, with the login switch
// off.
TEST_F(TrustCenterTest, AFirstRunOffersEveryPermissionOnWhiteCards)
{
    for (const char *anchor : {"Camera", "Calendars", "Accessibility"}) {
        SCOPED_TRACE(anchor);
        const QVariantMap shown = card(anchor);
        EXPECT_EQ(shown.value(QStringLiteral("control")).toString(), QStringLiteral("allow"));
        EXPECT_EQ(shown.value(QStringLiteral("controlText")).toString(), QStringLiteral("Permitir"));
        EXPECT_EQ(shown.value(QStringLiteral("tint")).value<QColor>(), QColor(Qt::white));
        EXPECT_TRUE(shown.value(QStringLiteral("refusal")).toString().isEmpty());
    }
    EXPECT_EQ(card("Camera").value(QStringLiteral("controlAccessibleName")).toString(), QStringLiteral("Permitir: Câmera"));
    EXPECT_FALSE(trust().loginOn());
}

TEST_F(TrustCenterTest, TheAllowButtonIsReadInEnglishWithTheTranslatedName)
{
    // Takes over from the fixture's Portuguese until the end of the test. The card is read only
    // afterwards, and the button word and the permission's name both have to change.
    const test::InLanguage english("en");
    EXPECT_EQ(card("Camera").value(QStringLiteral("controlAccessibleName")).toString(), QStringLiteral("Allow: Camera"));
}

// Follows one request from press to grant. Between the two, going forward is blocked both on step
// 1 and on step 0, while going back stays possible.
TEST_F(TrustCenterTest, AWaitingRequestHoldsThePrimaryButtonButNotTheWayBack)
{
    trust().press(QStringLiteral("Camera"));
    EXPECT_EQ(trust().requesting(), QStringList{QStringLiteral("Camera")});
    const QVariantMap waiting = card("Camera");
    EXPECT_EQ(waiting.value(QStringLiteral("control")).toString(), QStringLiteral("waiting"));
    EXPECT_EQ(waiting.value(QStringLiteral("controlText")).toString(), QStringLiteral("Aguardando…"));
    EXPECT_EQ(waiting.value(QStringLiteral("controlAccessibleName")).toString(),
              QStringLiteral("Aguardando permissão: Câmera"));
    EXPECT_FALSE(frame->primaryEnabled());

    // Pressed again while it waits: not asked twice.
    trust().press(QStringLiteral("Camera"));
    EXPECT_EQ(shared.requested.size(), 1);

    // primary() is called directly, as if the disabled button had been pressed anyway: the frame
    // itself has to refuse, not just grey out the button. A count of 0 shows that the onboarding
    // did not finish.
    int finishes = 0;
    QObject::connect(frame.get(), &OnboardingViewModel::finishRequested, [&] { ++finishes; });
    frame->primary();
    EXPECT_EQ(finishes, 0);
    frame->back();
    EXPECT_EQ(frame->step(), 0);
    // The request is still unanswered on step 0, so the primary action is held there too and the
    // step stays 0.
    frame->primary();
    EXPECT_EQ(frame->step(), 0);

    // The new state is in place before answer() reports back, so the card can turn to granted
    // without a refresh() from the test.
    shared.states[Kind::Camera] = State::Granted;
    shared.answer();
    EXPECT_TRUE(trust().requesting().isEmpty());
    EXPECT_TRUE(frame->primaryEnabled());
    const QVariantMap granted = card("Camera");
    EXPECT_EQ(granted.value(QStringLiteral("control")).toString(), QStringLiteral("granted"));
    EXPECT_EQ(granted.value(QStringLiteral("controlText")).toString(), QStringLiteral("Ativado"));
    EXPECT_EQ(granted.value(QStringLiteral("tint")).value<QColor>(), OnboardingStyle::mint());
    EXPECT_EQ(granted.value(QStringLiteral("symbolColor")).value<QColor>(), OnboardingStyle::mint());
}

// One language with the words expected in it. The same text is compared with the visible label and
// with the accessible name, since there is no action to put in front of it.
struct AbsentCameraCase
{
    const char *language;
    const char *text;
};

// Adds the parameter through WithParamInterface because TrustCenterTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class TrustCenterAbsentCamera : public TrustCenterTest, public ::testing::WithParamInterface<AbsentCameraCase>
{
};

// A computer without a camera has nothing to allow: the card says so in place of a button that
// could not change anything.
TEST_P(TrustCenterAbsentCamera, ACardWithoutACameraSaysSoAndOffersNoButton)
{
    const test::InLanguage language(GetParam().language);
    shared.states[Kind::Camera] = State::Absent;
    // The fixture has already let the cards appear, so the absent camera has to be picked up by a
    // new look.
    trust().refresh();
    const QVariantMap shown = card("Camera");
    EXPECT_EQ(shown.value(QStringLiteral("control")).toString(), QStringLiteral("absent"));
    EXPECT_EQ(shown.value(QStringLiteral("controlText")).toString(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(shown.value(QStringLiteral("controlAccessibleName")).toString(), QString::fromUtf8(GetParam().text));
    EXPECT_TRUE(shown.value(QStringLiteral("refusal")).toString().isEmpty());
    EXPECT_EQ(shown.value(QStringLiteral("tint")).value<QColor>(), QColor(Qt::white));

    // Pressing a card without a button must have no effect of any kind: nothing requested, no
    // settings opened, nothing left waiting that would hold the primary button.
    trust().press(QStringLiteral("Camera"));
    EXPECT_TRUE(shared.requested.isEmpty());
    EXPECT_TRUE(shared.settingsOpened.isEmpty());
    EXPECT_TRUE(trust().requesting().isEmpty());

    // A camera plugged in later is offered at the next look.
    shared.states[Kind::Camera] = State::Granted;
    trust().refresh();
    EXPECT_EQ(card("Camera").value(QStringLiteral("control")).toString(), QStringLiteral("granted"));
}

// The language code becomes the test's suffix, so each row needs its own code, made of characters
// that a test name allows.
INSTANTIATE_TEST_SUITE_P(Languages, TrustCenterAbsentCamera,
                         ::testing::Values(AbsentCameraCase{"pt", "Nenhuma câmera encontrada"},
                                           AbsentCameraCase{"en", "No camera found"}),
                         [](const ::testing::TestParamInfo<AbsentCameraCase> &info) {
                             return std::string(info.param.language);
                         });

// A refusal changes what a press does. The first press asks the system; once that is denied, the
// next one opens the settings instead.
TEST_F(TrustCenterTest, ARefusalShowsTheNoteAndTheWayToChangeIt)
{
    trust().press(QStringLiteral("Calendars"));
    shared.states[Kind::Calendars] = State::Denied;
    shared.answer();

    const QVariantMap refused = card("Calendars");
    EXPECT_EQ(refused.value(QStringLiteral("control")).toString(), QStringLiteral("openSettings"));
    EXPECT_EQ(refused.value(QStringLiteral("controlText")).toString(), L10n::t(QStringLiteral("Abrir Ajustes")));
    EXPECT_EQ(refused.value(QStringLiteral("refusal")).toString(),
              L10n::t(QStringLiteral("Acesso não autorizado. Você pode continuar assim ou alterar nos Ajustes.")));
    EXPECT_EQ(refused.value(QStringLiteral("tint")).value<QColor>(), QColor(Qt::white));

    // Stands for the user allowing access in the settings. The press records one opened page and
    // the card then shows granted, while the number of requests stays at the 1 made before the
    // refusal.
    shared.states[Kind::Calendars] = State::Granted;
    trust().press(QStringLiteral("Calendars"));
    EXPECT_EQ(shared.settingsOpened, QList<Kind>{Kind::Calendars});
    EXPECT_EQ(shared.requested.size(), 1);
    EXPECT_EQ(card("Calendars").value(QStringLiteral("control")).toString(), QStringLiteral("granted"));
}

// The request is recorded, but unlike the camera's it never enters requesting(). The test sends no
// answer and the primary button is free all the same, so this card cannot hold up the onboarding.
TEST_F(TrustCenterTest, AskingForSyntheticInputWaitsForNothing)
{
    trust().press(QStringLiteral("Accessibility"));
    EXPECT_TRUE(trust().requesting().isEmpty());
    EXPECT_TRUE(frame->primaryEnabled());
    EXPECT_EQ(card("Accessibility").value(QStringLiteral("control")).toString(), QStringLiteral("allow"));
    EXPECT_EQ(shared.requested, QList<Kind>{Kind::Accessibility});
}

TEST_F(TrustCenterTest, TheLoginSwitchShowsWhatTheDesktopDid)
{
    // Makes the fake desktop ignore the switch. The model must then show the real state, off, and
    // raise the notice rather than show what was asked for.
    shared.loginFollows = false;
    trust().setLogin(true);
    EXPECT_FALSE(trust().loginOn());
    EXPECT_TRUE(trust().loginFeedback());

    // A probe changes the switch but leaves the notice.
    shared.loginOn = true;
    frame->refreshStatus();
    EXPECT_TRUE(trust().loginOn());
    EXPECT_TRUE(trust().loginFeedback());

    // Once the desktop follows again, a successful change is what takes the notice away.
    shared.loginFollows = true;
    trust().setLogin(false);
    EXPECT_FALSE(trust().loginOn());
    EXPECT_FALSE(trust().loginFeedback());
}

// The desktop's own backend on a display without XTest: the accessibility card only ever offers
// to allow.
TEST(TrustCenterOnTheDesktop, WithoutXTestTheAccessibilityCardNeverShowsARefusal)
{
    const test::InLanguage language("pt");
    test::TempFolder folder;
    test::FakeWorkspace workspace;
    // Each probe is pinned to the test: the folders lie under a temporary one, access is refused
    // with EACCES and the trust check says no. The result therefore does not depend on the
    // machine. The workspace is passed by address and is declared before the model, so it outlives
    // it.
    Permissions::Desktop desktop;
    desktop.videoClassFolder = folder.file(QStringLiteral("sys"));
    desktop.calendarFolder = folder.file(QStringLiteral("own"));
    desktop.otherCalendarFolder = folder.file(QStringLiteral("other"));
    desktop.access = [](const QString &, int) { return EACCES; };
    desktop.workspace = &workspace;
    desktop.trusted = [] { return false; };
    TrustCenterViewModel trust(Permissions::onDesktop(std::move(desktop)));
    trust.refresh();
    // Attached after refresh(), so a change reported by that call is not taken for the answer to
    // the press.
    QSignalSpy answered(&trust, &TrustCenterViewModel::cardsChanged);
    trust.press(QStringLiteral("Accessibility"));
    // wait() counts only signals that arrive while it runs. The answer has to come through the
    // event loop; one sent from inside press() would not end the wait.
    ASSERT_TRUE(answered.wait());
    // Takes the third card by position, so the anchor is checked first to show that the right card
    // is being read.
    const QVariantMap shown = trust.cards().at(2).toMap();
    EXPECT_EQ(shown.value(QStringLiteral("anchor")).toString(), QStringLiteral("Accessibility"));
    EXPECT_EQ(shown.value(QStringLiteral("control")).toString(), QStringLiteral("allow"));
    EXPECT_TRUE(shown.value(QStringLiteral("refusal")).toString().isEmpty());
}

} // namespace
