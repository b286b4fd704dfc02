/*
 * Table-driven checks of the texts Pelda shows: byte counts as sizes, stashed text as a file name,
 * and the toast and message after a drop. Each table row runs as its own test and reaches the body
 * through GetParam(). The default locale and the stored language are shared by the whole process,
 * so the tests that depend on them set them before asking for any text.
 */
#include "infra/UserDefaults.h"
#include "pelda/PeldaDropResult.h"
#include "pelda/PeldaText.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct SizeCase
{
    qint64 bytes;
    const char *text;
};

class HumanSize : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(HumanSize, UsesOneDecimalWithAPointInAnyLocale)
{
    // Brazilian Portuguese writes a decimal comma, so a formatter that followed the default locale
    // would give "1,5 KB" and fail the row that expects "1.5 KB".
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(PeldaText::humanSize(GetParam().bytes), QString::fromUtf8(GetParam().text));
    QLocale::setDefault(QLocale::c());
}

// Units step by 1024 and stop at GB: 1536 / 1024 gives 1.5 KB, while 2199023255552 bytes stays
// 2048.0 GB. Zero and negative counts both give a dash.
INSTANTIATE_TEST_SUITE_P(Table, HumanSize,
                         ::testing::Values(SizeCase{0, "—"}, SizeCase{-5, "—"}, SizeCase{1023, "1023 B"},
                                           SizeCase{1024, "1.0 KB"}, SizeCase{1536, "1.5 KB"},
                                           SizeCase{1048576, "1.0 MB"}, SizeCase{1073741824, "1.0 GB"},
                                           SizeCase{2199023255552, "2048.0 GB"}),
                         [](const auto &info) { return "bytes" + std::to_string(info.index); });

struct NameCase
{
    const char *text;
    const char *fileName;
};

class StashName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(StashName, ComesFromTheFirstLine)
{
    EXPECT_EQ(PeldaText::fileName(QString::fromUtf8(GetParam().text), 40), QString::fromUtf8(GetParam().fileName));
}

// The limit of 40 counts the stem without ".txt". In the row with a space, the cut falls right
// after that space, which is then trimmed, leaving 39 letters. Leading blank lines are skipped,
// U+2028 and U+2029 end a line like "\n", and text with nothing usable becomes "nota.txt".
INSTANTIATE_TEST_SUITE_P(
    Table, StashName,
    ::testing::Values(NameCase{"\n\nHello, world!\nsecond", "Hello world.txt"}, NameCase{"a   b", "a b.txt"},
                      NameCase{"!!!", "nota.txt"}, NameCase{"", "nota.txt"},
                      NameCase{"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwxyzabcdefghijklmn.txt"},
                      NameCase{"abcdefghijklmnopqrstuvwxyzabcdefghijklm nop", "abcdefghijklmnopqrstuvwxyzabcdefghijklm.txt"},
                      NameCase{"Relatório: Q3/2024 — final!\nsegunda linha", "Relatório Q32024 final.txt"},
                      NameCase{"\u2028x_y-z\u2029w", "x_y-z.txt"}),
    [](const auto &info) { return "text" + std::to_string(info.index); });

struct DropCase
{
    int stored;
    int failed;
    const char *toast;
    const char *message;
};

class DropTexts : public ::testing::TestWithParam<DropCase>
{
};

TEST_P(DropTexts, FollowTheCounts)
{
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("pt"));
    const PeldaDropResult result{QUuid::createUuid(), GetParam().stored, GetParam().failed};
    EXPECT_EQ(result.toastText(), QString::fromUtf8(GetParam().toast));
    EXPECT_EQ(result.message(), QString::fromUtf8(GetParam().message));
}

// The singular wording needs exactly one stored file and no failure; {1, 1} already takes the
// counted form. With nothing stored the message changes, but the toast still counts.
INSTANTIATE_TEST_SUITE_P(
    Table, DropTexts,
    ::testing::Values(DropCase{1, 0, "Na prateleira", "Arquivo guardado na Pelda."},
                      DropCase{3, 0, "3 na prateleira", "3 arquivos guardados na Pelda."},
                      DropCase{2, 1, "2 salvos · 1 falhas", "2 guardados. 1 não puderam ser copiados."},
                      DropCase{1, 1, "1 salvos · 1 falhas", "1 guardados. 1 não puderam ser copiados."},
                      DropCase{0, 2, "0 salvos · 2 falhas",
                               "Não foi possível guardar os arquivos. Tente arrastar novamente."}),
    [](const auto &info) { return "drop" + std::to_string(info.index); });

TEST(DropTextsInEnglish, ComeFromTheTable)
{
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("en"));
    const PeldaDropResult one{QUuid::createUuid(), 1, 0};
    EXPECT_EQ(one.toastText(), QStringLiteral("Shelved"));
    EXPECT_EQ(one.message(), QStringLiteral("File saved to Pelda."));
    // Put back so that a later test in the same process does not read English texts.
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("pt"));
}

} // namespace
