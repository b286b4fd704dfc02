#include "platform/Pasteboard.h"
#include "support/FakePasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <functional>

using namespace rv;

namespace {

QMimeData *textWith(const QString &format, const QByteArray &value)
{
    auto *data = new QMimeData;
    data->setText(QStringLiteral("hunter2"));
    data->setData(format, value);
    return data;
}

TEST(SystemPasteboard, OwnWritesRaiseTheCountOnceBeforeReturning)
{
    Pasteboard &pasteboard = Pasteboard::system();
    const int before = pasteboard.changeCount();
    pasteboard.writeText(QStringLiteral("hello"));
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("hello"));
    EXPECT_TRUE(pasteboard.types().contains(QStringLiteral("text/plain")));

    const QByteArray png("\x89PNG\r\n\x1a\n not decoded here", 26);
    pasteboard.writePng(png);
    EXPECT_EQ(pasteboard.changeCount(), before + 2);
    EXPECT_EQ(pasteboard.types(), QStringList{QStringLiteral("image/png")});
    EXPECT_FALSE(pasteboard.text().has_value());
    // The program's own contents come at once, as they are.
    const QFuture<QByteArray> fetched = pasteboard.fetch(QStringLiteral("image/png"));
    EXPECT_TRUE(fetched.isFinished());
    EXPECT_EQ(fetched.result(), png);

    pasteboard.clear();
    EXPECT_EQ(pasteboard.changeCount(), before + 3);
    EXPECT_TRUE(pasteboard.types().isEmpty());
    EXPECT_TRUE(pasteboard.fetch(QStringLiteral("image/png")).result().isEmpty());
}

TEST(SystemPasteboard, ChangesMadeThroughTheApplicationClipboardAreCounted)
{
    Pasteboard &pasteboard = Pasteboard::system();
    const int before = pasteboard.changeCount();
    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("from elsewhere"));
}

struct MarkerCase
{
    const char *name;
    const char *format;
    QByteArray value;
    bool concealed;
    bool transient;
};

void PrintTo(const MarkerCase &c, std::ostream *out) { *out << c.name; }

class PasteboardMarkers : public ::testing::TestWithParam<MarkerCase>
{
};

TEST_P(PasteboardMarkers, AreRecognised)
{
    test::FakePasteboard pasteboard;
    pasteboard.copyFromOutside(textWith(QLatin1String(GetParam().format), GetParam().value));
    EXPECT_EQ(pasteboard.isConcealed(), GetParam().concealed);
    EXPECT_EQ(pasteboard.isTransient(), GetParam().transient);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PasteboardMarkers,
    ::testing::Values(MarkerCase{"KdePasswordHint", "x-kde-passwordManagerHint", "secret", true, false},
                      MarkerCase{"KdeHintOtherValue", "x-kde-passwordManagerHint", "public", false, false},
                      MarkerCase{"ConcealedType", "org.nspasteboard.ConcealedType", "", true, false},
                      MarkerCase{"TransientType", "org.nspasteboard.TransientType", "", false, true},
                      MarkerCase{"PlainHtml", "text/html", "<b>x</b>", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Contents that count how often their formats are listed.
class CountedFormats : public QMimeData
{
public:
    QStringList formats() const override
    {
        ++listings;
        return QMimeData::formats();
    }

    mutable int listings = 0;
};

struct FormatQuestion
{
    const char *name;
    std::function<void(const Pasteboard &)> ask;
    bool withText;
};

void PrintTo(const FormatQuestion &c, std::ostream *out) { *out << c.name; }

class PasteboardFormatListings : public ::testing::TestWithParam<FormatQuestion>
{
};

TEST_P(PasteboardFormatListings, ListTheFormatsOnce)
{
    test::FakePasteboard pasteboard;
    auto *data = new CountedFormats;
    if (GetParam().withText)
        data->setText(QStringLiteral("hello"));
    else
        data->setData(QStringLiteral("image/png"), QByteArray("png"));
    pasteboard.copyFromOutside(data);
    GetParam().ask(pasteboard);
    EXPECT_EQ(data->listings, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, PasteboardFormatListings,
    ::testing::Values(FormatQuestion{"ConcealedOfAText", [](const Pasteboard &p) { p.isConcealed(); }, true},
                      FormatQuestion{"TransientOfAText", [](const Pasteboard &p) { p.isTransient(); }, true},
                      FormatQuestion{"TextOfAText", [](const Pasteboard &p) { EXPECT_TRUE(p.text()); }, true},
                      FormatQuestion{"TextOfAPicture", [](const Pasteboard &p) { EXPECT_FALSE(p.text()); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SystemPasteboard, KeepsThePasswordManagerHintOfAWrite)
{
    Pasteboard &pasteboard = Pasteboard::system();
    pasteboard.write(textWith(QLatin1String(Pasteboard::passwordManagerHintType), "secret"));
    EXPECT_TRUE(pasteboard.isConcealed());
}

} // namespace
