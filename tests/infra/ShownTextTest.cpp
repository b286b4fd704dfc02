#include "infra/ShownText.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units

struct TitleCase
{
    const char *name;
    QString text;
    // How many UTF-16 units of the text a title keeps.
    qsizetype kept;
    friend void PrintTo(const TitleCase &c, std::ostream *os) { *os << c.name; }
};

QString letters(qsizetype count)
{
    return QString(count, u'a');
}

class Title : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(Title, KeepsAtMostFourHundredUnitsAndNeverHalfACharacter)
{
    const QString &text = GetParam().text;
    const QStringView shown = rv::shownText::title(text);
    EXPECT_EQ(shown.size(), GetParam().kept);
    EXPECT_EQ(shown, QStringView(text).left(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Title,
    ::testing::Values(TitleCase{"ShortIsWhole", letters(12), 12},
                      TitleCase{"FourHundredIsWhole", letters(400), 400},
                      TitleCase{"OneMoreIsCut", letters(401), 400},
                      TitleCase{"FarLongerIsCut", letters(5000), 400},
                      // The pair takes units 399 and 400: it is kept whole.
                      TitleCase{"APairEndingAtTheCutStays", letters(398) + emoji + letters(10), 400},
                      TitleCase{"APairEndingTheTextAtTheCutStays", letters(398) + emoji, 400},
                      // The cut falls between the pair's two units: the pair goes whole.
                      TitleCase{"APairAcrossTheCutGoes", letters(399) + emoji + letters(10), 399},
                      TitleCase{"APairEndingTheTextAcrossTheCutGoes", letters(399) + emoji, 399},
                      TitleCase{"APairAfterTheCutGoes", letters(400) + emoji, 400}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
