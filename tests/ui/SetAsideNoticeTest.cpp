#include "notch/InLanguage.h"
#include "ui/SetAsideNotice.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct NoticeCase
{
    const char *name;
    const char *language;
    QStringList copies;
    QString expected;
    friend void PrintTo(const NoticeCase &c, std::ostream *os) { *os << c.name; }
};

class SetAsideNoticeText : public ::testing::TestWithParam<NoticeCase>
{
};

TEST_P(SetAsideNoticeText, NamesThePlaceOfEachCopy)
{
    const test::InLanguage language(GetParam().language);
    EXPECT_EQ(SetAsideNotice::textFor(GetParam().copies), GetParam().expected);
}

const QString home = QDir::homePath();

INSTANTIATE_TEST_SUITE_P(
    Table, SetAsideNoticeText,
    ::testing::Values(
        NoticeCase{"NoCopy", "pt", {}, {}},
        NoticeCase{"InTheHomeFolder", "pt", {home + QStringLiteral("/.local/share/RodudoVirer/Notes/notes.json.damaged-2")},
                   QStringLiteral("Não consegui ler tudo o que estava guardado. Guardei uma cópia em "
                                  "~/.local/share/RodudoVirer/Notes/notes.json.damaged-2.")},
        NoticeCase{"InEnglish", "en", {QStringLiteral("/data/RodudoVirer/Pelda/items.json.damaged")},
                   QStringLiteral("I couldn’t read everything that was saved. I kept a copy at "
                                  "/data/RodudoVirer/Pelda/items.json.damaged.")},
        NoticeCase{"TwoCopies", "en",
                   {QStringLiteral("/d/Clipboard/items.json.unreadable"), QStringLiteral("/d/Clipboard/snippets.json.unreadable")},
                   QStringLiteral("I couldn’t read everything that was saved. I kept a copy at "
                                  "/d/Clipboard/items.json.unreadable, /d/Clipboard/snippets.json.unreadable.")}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
