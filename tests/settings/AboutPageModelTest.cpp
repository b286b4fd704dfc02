/*
 * Checks the text and link of the feedback mail, then the about page model that sends it. The
 * first tests call the feedbackMail functions directly, from the encoding of one component up to a
 * whole mailto link. The page tests build a model over a fake workspace, a list of copied texts
 * and a counter, all owned by the fixture. A test presses a button on the model, looks at the
 * address the workspace was given, and then answers whether the opening worked. The notices and
 * the fallback copy depend on that answer, so each press needs its answer before they are checked.
 */
#include "settings/AboutPageModel.h"
#include "settings/FeedbackMail.h"

#include "notch/InLanguage.h"
#include "support/FakeWorkspace.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct EncodingCase
{
    const char *text;
    const char *encoded;
};

class FeedbackMailComponent : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(FeedbackMailComponent, EncodesWhatCouldEndAFieldAndKeepsTheRest)
{
    // The text is read as UTF-8 and encoded byte by byte, so one character can give several
    // escapes: the em dash is the bytes E2 80 94 and becomes %E2%80%94.
    EXPECT_EQ(feedbackMail::component(QString::fromUtf8(GetParam().text)), QLatin1String(GetParam().encoded));
}

// A bare & would end the field and a bare # would start the fragment. The percent sign is encoded
// too, or a typed "%20" would arrive as a space.
INSTANTIATE_TEST_SUITE_P(Texts, FeedbackMailComponent,
                         ::testing::Values(EncodingCase{"a&b=c+d?e/f", "a%26b%3Dc%2Bd%3Fe%2Ff"},
                                           EncodingCase{" ", "%20"}, EncodingCase{"\n", "%0A"},
                                           EncodingCase{"—", "%E2%80%94"}, EncodingCase{"·", "%C2%B7"},
                                           EncodingCase{"():@!*',;", "():@!*',;"},
                                           EncodingCase{"Az09-._~$", "Az09-._~$"},
                                           EncodingCase{"#%\"", "%23%25%22"}));

class FeedbackMailInLanguage : public ::testing::TestWithParam<const char *>
{
};

// The expected texts are the same for both parameters: the mail keeps its Portuguese line even
// when the interface is in English.
TEST_P(FeedbackMailInLanguage, TheSubjectAndTheBodyReadTheSameInEitherLanguage)
{
    const test::InLanguage language(GetParam());
    EXPECT_EQ(feedbackMail::component(feedbackMail::subject(QStringLiteral("0.3.23"))),
              QStringLiteral("Feedback%20%E2%80%94%20Tesmar%20Pelda%200.3.23"));
    EXPECT_EQ(feedbackMail::body(QStringLiteral("0.3.23"), QStringLiteral("26"), QStringLiteral("Debian GNU/Linux 12")),
              QStringLiteral("(escreva seu feedback aqui)\n\n\n——\nTesmar Pelda 0.3.23 (build 26) · Debian GNU/Linux 12"));
}

INSTANTIATE_TEST_SUITE_P(Languages, FeedbackMailInLanguage, ::testing::Values("pt", "en"));

TEST(FeedbackMail, ABuildWithoutANumberReadsZero)
{
    // A null build string must not leave "(build )" in the signature.
    EXPECT_TRUE(feedbackMail::body(QStringLiteral("1.0.0"), QString(), QStringLiteral("S"))
                    .endsWith(QStringLiteral("\nTesmar Pelda 1.0.0 (build 0) · S")));
}

TEST(FeedbackMail, TheLinkCarriesTheEncodedSubjectAndBodyInThatOrder)
{
    const test::InLanguage language("pt");
    const QUrl link =
        feedbackMail::link(QStringLiteral("hello@tesmar.test"), QStringLiteral("0.3.23"), QStringLiteral("26"),
                           QStringLiteral("Fedora Linux 40 (Workstation Edition)"));
    // Comparing the encoded bytes shows that QUrl keeps the escapes as they were made. The three
    // line breaks stay %0A%0A%0A, while the parentheses stay bare.
    EXPECT_EQ(link.toEncoded(),
              QByteArray("mailto:hello@tesmar.test?subject=Feedback%20%E2%80%94%20Tesmar%20Pelda%200.3.23"
                         "&body=(escreva%20seu%20feedback%20aqui)%0A%0A%0A%E2%80%94%E2%80%94%0ATesmar%20Pelda%20"
                         "0.3.23%20(build%2026)%20%C2%B7%20Fedora%20Linux%2040%20(Workstation%20Edition)"));
}

class FeedbackMailAddress : public ::testing::TestWithParam<const char *>
{
};

TEST_P(FeedbackMailAddress, ThatFormsNoLinkOfItsOwnGivesNone)
{
    EXPECT_TRUE(feedbackMail::link(QString::fromLatin1(GetParam()), QStringLiteral("1.0.0"), QString(), QStringLiteral("S"))
                    .isEmpty());
}

// A space is not valid in the address, a ? would put a cc field ahead of the subject, and a #
// would push the subject and body into the fragment. The result is an empty QUrl rather than a
// shortened link.
INSTANTIATE_TEST_SUITE_P(Addresses, FeedbackMailAddress,
                         ::testing::Values("", "a b@tesmar.test", "a@tesmar.test?cc=x@evil.test", "a@tesmar.test#x"));

// The about page over a fake desktop that answers when the test says, and a clipboard that keeps
// the last copy.
class AboutPageModelTest : public ::testing::Test
{
protected:
    // The callbacks capture the fixture, so a page must not outlive the test. The default
    // addresses are usable ones, and tests of hidden rows pass their own.
    std::unique_ptr<AboutPageModel> page(const char *productPage = "https://tesmar.test/pelda/",
                                         const char *supportEmail = "hello@tesmar.test")
    {
        return std::make_unique<AboutPageModel>(AboutPageModel::Dependencies{
            {QString::fromLatin1(productPage), QString::fromLatin1(supportEmail), QStringLiteral("26")},
            workspace,
            QStringLiteral("0.3.23"),
            QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
            [this](const QString &text) { copies.append(text); },
            [this] { ++whatsNewShown; }});
    }

    test::FakeWorkspace workspace;
    QStringList copies;
    int whatsNewShown = 0;
};

TEST_F(AboutPageModelTest, AMailThatNothingTakesIsCopiedWithoutItsSubjectAndSaysSo)
{
    auto about = page();
    ASSERT_TRUE(about->feedbackShown());
    about->sendFeedback();
    // This must stop the test on failure, because the next line indexes the list.
    ASSERT_EQ(workspace.opened.size(), 1);
    EXPECT_EQ(workspace.opened[0].scheme(), QStringLiteral("mailto"));
    // The press alone settles nothing: the copy is made only once the workspace reports that no
    // program took the mail.
    EXPECT_FALSE(about->feedbackCopied());

    workspace.answer(false);
    EXPECT_TRUE(about->feedbackCopied());
    // The copy is plain text, not the encoded link: the address, an empty line, then the same body
    // the mail would have had.
    EXPECT_EQ(copies, QStringList{QStringLiteral("hello@tesmar.test\n\n(escreva seu feedback aqui)\n\n\n——\n"
                                                 "Tesmar Pelda 0.3.23 (build 26) · Debian GNU/Linux 12 (bookworm)")});

    // The next press takes the notice away before it tries again.
    about->sendFeedback();
    EXPECT_FALSE(about->feedbackCopied());
    workspace.answer(true);
    EXPECT_FALSE(about->feedbackCopied());
    EXPECT_EQ(copies.size(), 1);
}

TEST_F(AboutPageModelTest, TheWebPageNoticeFollowsTheLastAttempt)
{
    const test::InLanguage language("pt");
    auto about = page();
    // The host alone is shown here, while the failure notice below also gives the path, without
    // its final slash.
    EXPECT_EQ(about->productHost(), QStringLiteral("tesmar.test"));
    about->openProductPage();
    ASSERT_EQ(workspace.opened, QList<QUrl>{QUrl(QStringLiteral("https://tesmar.test/pelda/"))});
    workspace.answer(false);
    EXPECT_TRUE(about->linkFailed());
    EXPECT_EQ(about->linkNotice(),
              QStringLiteral("Não foi possível abrir o site. Acesse tesmar.test/pelda no seu navegador."));
    {
        // Only the language changes here, with no new attempt, so the notice has to follow the
        // language while the failure stays recorded.
        const test::InLanguage english("en");
        EXPECT_EQ(about->linkNotice(), QStringLiteral("The website could not be opened. Visit tesmar.test/pelda in your browser."));
    }

    about->openProductPage();
    workspace.answer(true);
    EXPECT_FALSE(about->linkFailed());
    // A failed web page only shows its notice. Unlike a failed mail, it leaves the clipboard
    // alone.
    EXPECT_TRUE(copies.isEmpty());
}

struct AddressCase
{
    // Used as the end of the test's name, where gtest accepts only letters, digits and
    // underscores.
    const char *name;
    const char *productPage;
    const char *supportEmail;
};

// The base fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class AboutPageAddresses : public AboutPageModelTest, public ::testing::WithParamInterface<AddressCase>
{
};

TEST_P(AboutPageAddresses, WithoutAUsableAddressTheRowsAreHiddenAndOpenNothing)
{
    auto about = page(GetParam().productPage, GetParam().supportEmail);
    EXPECT_TRUE(about->productHost().isEmpty());
    EXPECT_FALSE(about->feedbackShown());
    // The actions are called although their rows are hidden, so the model itself has to refuse
    // them and not rely on the view.
    about->openProductPage();
    about->sendFeedback();
    EXPECT_TRUE(workspace.opened.isEmpty());
    EXPECT_FALSE(about->feedbackCopied());
}

INSTANTIATE_TEST_SUITE_P(Cases, AboutPageAddresses,
                         ::testing::Values(AddressCase{"Empty", "", ""},
                                           AddressCase{"NotHttps", "http://tesmar.test", "not an address"},
                                           AddressCase{"NoHost", "https://", "x@y.test?body=z"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AboutPageModelTest, WhatsNewAsksTheOpenerEachTime)
{
    auto about = page();
    about->showWhatsNew();
    about->showWhatsNew();
    // Two calls give two showings: the model does not remember that the news was already shown.
    EXPECT_EQ(whatsNewShown, 2);
    EXPECT_TRUE(workspace.opened.isEmpty());
}

} // namespace
