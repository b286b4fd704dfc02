/*
 * Checks which of the texts on show ShownLanguage reports as belonging to the other language. Each
 * case gives a language, the texts a view shows and the ones expected back. The test builds a
 * ShownLanguage for that language, passes it the shown texts and compares the whole answer.
 */
#include "support/ShownLanguage.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

struct ShownCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold
    // letters, digits and underscores only.
    const char *name;
    const char *language;
    QStringList shown;
    QStringList foreign;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const ShownCase &c, std::ostream *out)
{
    *out << c.name;
}

class ShownLanguageCheck : public ::testing::TestWithParam<ShownCase>
{
};

// What the views' language check takes for the other language: texts the other language shows
// for a key, whole or filled in; never user data, names both languages share, or this
// language's own texts.
TEST_P(ShownLanguageCheck, FindsTheOtherLanguagesTexts)
{
    const ShownCase &c = GetParam();
    // The lists are compared element by element, so `foreign` must keep the order of `shown`, and
    // a text missing, added or repeated fails the case.
    EXPECT_EQ(test::ShownLanguage(QString::fromLatin1(c.language)).foreignIn(c.shown), c.foreign);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownLanguageCheck,
    ::testing::Values(
        ShownCase{"PortugueseWordsInEnglish", "en",
                  {QStringLiteral("Settings"), QStringLiteral("Configurações"), QStringLiteral("Clipboard"),
                   QStringLiteral("Águas de Março"), QStringLiteral("Consumo no Dock")},
                  {QStringLiteral("Configurações"), QStringLiteral("Consumo no Dock")}},
        ShownCase{"AFilledInPortugueseFormatInEnglish", "en",
                  {QStringLiteral("Tocando: Águas de Março"), QStringLiteral("Playing: Águas de Março")},
                  {QStringLiteral("Tocando: Águas de Março")}},
        ShownCase{"EnglishWordsInPortuguese", "pt",
                  {QStringLiteral("Show in Folder"), QStringLiteral("Mostrar na pasta"), QStringLiteral("Settings"),
                   QStringLiteral("Pelda"), QStringLiteral("Playing: Águas de Março")},
                  {QStringLiteral("Show in Folder"), QStringLiteral("Settings"), QStringLiteral("Playing: Águas de Março")}},
        ShownCase{"TheLinuxWordingIsOwn", "pt",
                  {QStringLiteral("Clique na ilha, no topo da tela, pra abrir."), QStringLiteral("Versão 2.0 · Linux")},
                  {}},
        ShownCase{"WordsBeforeAnEllipsis", "pt",
                  {QStringLiteral("Configurações…"), QStringLiteral("Settings…"), QStringLiteral("Águas…")},
                  {QStringLiteral("Settings…")}},
        ShownCase{"TheSameTextTwiceIsToldOnce", "en",
                  {QStringLiteral("Copiar"), QStringLiteral("Copiar")},
                  {QStringLiteral("Copiar")}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
