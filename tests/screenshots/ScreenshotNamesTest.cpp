#include "screenshots/ScreenshotNames.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

struct NameCase
{
    const char *label;
    const char *fileName;
    bool screenshot;
};

class ScreenshotNamesTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ScreenshotNamesTest, KnowsTheCaptureToolsNames)
{
    EXPECT_EQ(ScreenshotNames::isScreenshot(QString::fromUtf8(GetParam().fileName)), GetParam().screenshot);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ScreenshotNamesTest,
    ::testing::Values(NameCase{"Gnome", "Screenshot from 2026-03-02 09-15-01.png", true},
                      NameCase{"Kde", "Screenshot_20260302_091501.png", true},
                      NameCase{"PlainEnglish", "Screenshot 2026-03-02 at 09.15.01.png", true},
                      NameCase{"OlderEnglish", "Screen Shot 2020-03-02 at 09.15.01.png", true},
                      NameCase{"Portuguese", "Captura de Tela 2026-03-02 às 09.15.01.png", true},
                      NameCase{"PortugueseLowerCase", "Captura de tela de 2026-03-02 09-15-01.png", true},
                      NameCase{"EuropeanPortugueseGnome", "Captura de ecrã de 2026-03-02 09-15-01.png", true},
                      NameCase{"EuropeanPortugueseUpperCase", "CAPTURA DE ECRÃ 2026-03-02.png", true},
                      NameCase{"EuropeanPortugueseCombiningTilde", "Captura de ecra\u0303 de 2026-03-02 09-15-01.png", true},
                      NameCase{"EuropeanPortugueseWithoutTilde", "Captura de ecra de 2026-03-02 09-15-01.png", false},
                      NameCase{"Jpeg", "Screenshot_20260302_091501.jpg", true},
                      NameCase{"Holiday", "Holiday 2026.png", false},
                      NameCase{"NotAPicture", "Screenshot from 2026-03-02.txt", false},
                      NameCase{"NoSeparator", "Screenshots.png", false},
                      NameCase{"PartialDownload", "Screenshot_20260302.png.part", false}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
