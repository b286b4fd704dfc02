#include "l10n/EnglishTable.h"
#include "l10n/L10n.h"
#include "l10n/LinuxTexts.h"
#include "notch/InLanguage.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// What no text shown on Linux may say; capitals too, as in the eyebrow lines.
const QRegularExpression &macWording()
{
    static const QRegularExpression pattern(QStringLiteral("\\bMac\\b|\\bMAC\\b|macOS|Finder|Touch ID|Keychain|⌘|⌥|⇧"));
    return pattern;
}

// A string literal of C++ or QML, without its quotes, escapes still in.
const QString literal = QStringLiteral(R"re(("(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'))re");

QString unescaped(const QString &quoted)
{
    QString text;
    for (qsizetype i = 1; i + 1 < quoted.size(); ++i) {
        QChar c = quoted.at(i);
        if (c == QLatin1Char('\\') && i + 2 < quoted.size()) {
            c = quoted.at(++i);
            if (c == QLatin1Char('n'))
                c = QLatin1Char('\n');
            else if (c == QLatin1Char('t'))
                c = QLatin1Char('\t');
        }
        text.append(c);
    }
    return text.normalized(QString::NormalizationForm_C);
}

struct SourceFile
{
    QString path;
    QStringList lines;
};

// Every C++ and QML file of the program, but the two tables, whose texts are keys and their
// translations.
const QList<SourceFile> &sources()
{
    static const QList<SourceFile> files = [] {
        QList<SourceFile> found;
        QDirIterator it(QStringLiteral(RV_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                                      QStringLiteral("*.qml"), QStringLiteral("*.js")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String("/l10n/EnglishTable.cpp")) || path.endsWith(QLatin1String("/l10n/LinuxTexts.cpp")))
                continue;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                found.append({path, QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))});
        }
        return found;
    }();
    return files;
}

// The keys written literally as the first argument of t(...), in C++ (`L10n::t`) and QML (`L10n.t`).
QSet<QString> literalKeys()
{
    static const QRegularExpression call(QStringLiteral(R"re(\bt\(\s*(?:QStringLiteral\(\s*)?)re") + literal);
    QSet<QString> keys;
    for (const SourceFile &file : sources()) {
        for (const QString &line : file.lines) {
            for (auto it = call.globalMatch(line); it.hasNext();)
                keys.insert(unescaped(it.next().captured(1)));
        }
    }
    return keys;
}

QSet<QString> englishKeys()
{
    QSet<QString> keys;
    for (const auto &pair : l10n::englishPairs())
        keys.insert(QString::fromUtf8(pair.key).normalized(QString::NormalizationForm_C));
    return keys;
}

class ShownText : public ::testing::TestWithParam<const char *>
{
};

TEST_P(ShownText, NamesNoMacInEveryKeyOfTheTableOrOfTheSources)
{
    const QSet<QString> fromSources = literalKeys();
    // The scan reads both languages of the program: a key of a QML view and one of C++.
    ASSERT_TRUE(fromSources.contains(QStringLiteral("COLAR EM SEQUÊNCIA · ⌥⇧V")));
    ASSERT_TRUE(fromSources.contains(QStringLiteral("Pronto para o próximo ⌘C?")));

    const test::InLanguage language(GetParam());
    QStringList offending;
    for (const QString &key : englishKeys() | fromSources) {
        const QString shown = L10n::t(key);
        if (shown.contains(macWording()))
            offending << key + QStringLiteral(" → ") + shown;
    }
    offending.sort();
    EXPECT_TRUE(offending.isEmpty()) << offending.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ShownText, ::testing::Values("pt", "en"),
                         [](const auto &info) { return std::string(info.param); });

TEST(ShownText, NamesNoMacWhereTheCodeWritesItWithoutAKey)
{
    static const QRegularExpression literals(literal);
    const QSet<QString> keys = englishKeys();
    QStringList offending;
    for (const SourceFile &file : sources()) {
        for (qsizetype number = 0; number < file.lines.size(); ++number) {
            const QString line = file.lines.at(number).trimmed();
            if (line.startsWith(QLatin1String("#include")) || line.startsWith(QLatin1String("//")))
                continue;
            for (auto it = literals.globalMatch(line); it.hasNext();) {
                const QString text = unescaped(it.next().captured(1));
                if (!keys.contains(text) && text.contains(macWording()))
                    offending << QStringLiteral("%1:%2: %3").arg(file.path).arg(number + 1).arg(text);
            }
        }
    }
    EXPECT_FALSE(sources().isEmpty());
    EXPECT_TRUE(offending.isEmpty()) << offending.join(QLatin1Char('\n')).toStdString();
}

struct ExactCase
{
    const char *name;
    const char *key;
    const char *portuguese;
    const char *english;
};

void PrintTo(const ExactCase &c, std::ostream *out)
{
    *out << c.name;
}

class LinuxWording : public ::testing::TestWithParam<ExactCase>
{
};

TEST_P(LinuxWording, ShowsInBothLanguages)
{
    const ExactCase &c = GetParam();
    {
        const test::InLanguage portuguese("pt");
        EXPECT_EQ(L10n::t(QString::fromUtf8(c.key)), QString::fromUtf8(c.portuguese));
    }
    const test::InLanguage english("en");
    EXPECT_EQ(L10n::t(QString::fromUtf8(c.key)), QString::fromUtf8(c.english));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LinuxWording,
    ::testing::Values(
        ExactCase{"Finder", "Revelar no Finder", "Mostrar na pasta", "Show in Folder"},
        ExactCase{"OptionShift", "COLAR EM SEQUÊNCIA · ⌥⇧V", "COLAR EM SEQUÊNCIA · Alt+Shift+V",
                  "PASTE IN SEQUENCE · Alt+Shift+V"},
        ExactCase{"CommandDigits", "↑↓ navega · ⏎ abre · ⇥ ações · ⌘1–9 pula · esc fecha",
                  "↑↓ navega · ⏎ abre · ⇥ ações · Ctrl+1–9 pula · esc fecha",
                  "↑↓ navigate · ⏎ open · ⇥ actions · Ctrl+1–9 jump · esc close"},
        ExactCase{"TouchId", "Cifrada neste Mac. Desbloqueie com Touch ID ou sua senha.",
                  "Cifrada neste computador. Desbloqueie com a senha da conta.",
                  "Encrypted on this computer. Unlock with your account password."},
        ExactCase{"Keychain", "%d itens · %@ · %d chaves no Keychain", "%d itens · %@ · %d chaves no chaveiro",
                  "%d items · %@ · %d keyring keys"},
        ExactCase{"StartupSettings", "O macOS não confirmou a mudança. Confira os Itens de Início nos Ajustes do Sistema.",
                  "O sistema não confirmou a mudança. Confira os Aplicativos de inicialização nas Configurações do sistema.",
                  "The system hasn't confirmed the change. Check Startup Applications in your system settings."},
        ExactCase{"Capitals", "UM NOVO CANTINHO NO SEU MAC", "UM NOVO CANTINHO NO SEU COMPUTADOR",
                  "A NEW LITTLE HOME ON YOUR COMPUTER"},
        ExactCase{"Notch", "Uma camada de produtividade que vive na notch do seu Mac.",
                  "Uma camada de produtividade que vive no topo da tela.",
                  "A productivity layer that lives at the top of your screen."},
        ExactCase{"Version", "Versão %@ · macOS 14+", "Versão %@ · Linux", "Version %@ · Linux"},
        ExactCase{"DockStays", "Consumo no Dock", "Consumo no Dock", "Dock usage"},
        ExactCase{"RevealAsTheMenusSayIt", "Revelar", "Mostrar na pasta", "Show in Folder"},
        ExactCase{"OpenedWithAClick", "Passe o mouse na notch (ou no topo da tela) pra abrir.",
                  "Clique na ilha, no topo da tela, pra abrir.", "Click the island at the top of the screen to open."},
        ExactCase{"WhatThePrivacySwitchKeepsOut", "Evita guardar no histórico textos reconhecidos como sensíveis.",
                  "Não guarda no histórico textos com CPF, CNPJ, cartão, e-mail, chave de API, token, chave privada ou "
                  "senha.",
                  "Keeps text with a tax ID, card number, e-mail address, API key, token, private key or password out "
                  "of your clipboard history."}),
    [](const auto &info) { return std::string(info.param.name); });

class Introduction : public ::testing::TestWithParam<const char *>
{
};

// The first-run window teaches the island as this program has it: at the top of the screen,
// opened with a click. Its texts are keys wherever they are written, in t() or in its tables.
TEST_P(Introduction, NamesNoNotchAndNoHover)
{
    static const QRegularExpression literals(literal);
    static const QRegularExpression notchOrHover(QStringLiteral("notch|passe o mouse|hover"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QSet<QString> keys = englishKeys();
    const test::InLanguage language(GetParam());
    QSet<QString> shownKeys;
    QStringList offending;
    for (const SourceFile &file : sources()) {
        if (!file.path.contains(QLatin1String("/onboarding/")))
            continue;
        for (const QString &line : file.lines) {
            for (auto it = literals.globalMatch(line); it.hasNext();) {
                const QString text = unescaped(it.next().captured(1));
                if (!keys.contains(text))
                    continue;
                shownKeys.insert(text);
                if (L10n::t(text).contains(notchOrHover))
                    offending << text + QStringLiteral(" → ") + L10n::t(text);
            }
        }
    }
    // The scan reaches the introduction's hint and its tables of texts.
    ASSERT_TRUE(shownKeys.contains(QStringLiteral("Passe o mouse na notch (ou no topo da tela) pra abrir.")));
    ASSERT_TRUE(shownKeys.contains(QStringLiteral("Pequena notch.")));
    offending.sort();
    EXPECT_TRUE(offending.isEmpty()) << offending.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, Introduction, ::testing::Values("pt", "en"),
                         [](const auto &info) { return std::string(info.param); });

TEST(LinuxWording, DecomposedKeysFindTheirRow)
{
    const test::InLanguage portuguese("pt");
    const QString decomposed = QStringLiteral("COLAR EM SEQUÊNCIA · ⌥⇧V").normalized(QString::NormalizationForm_D);
    ASSERT_NE(decomposed, QStringLiteral("COLAR EM SEQUÊNCIA · ⌥⇧V"));
    EXPECT_EQ(L10n::t(decomposed), QStringLiteral("COLAR EM SEQUÊNCIA · Alt+Shift+V"));
}

QStringList specifiers(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%(?:@|d|%)"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return found;
}

TEST(LinuxWording, EachRowRewordsAKeyOfTheEnglishTableAndKeepsItsSpecifiersAndLineBreaks)
{
    const QSet<QString> keys = englishKeys();
    QSet<QString> seen;
    for (const auto &row : l10n::linuxTexts()) {
        const QString key = QString::fromUtf8(row.key).normalized(QString::NormalizationForm_C);
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(keys.contains(key));
        EXPECT_FALSE(seen.contains(key));
        seen.insert(key);
        for (const QString &text : {QString::fromUtf8(row.portuguese), QString::fromUtf8(row.english)}) {
            EXPECT_EQ(specifiers(text), specifiers(key));
            EXPECT_EQ(text.count(QLatin1Char('\n')), key.count(QLatin1Char('\n')));
        }
    }
}

} // namespace
