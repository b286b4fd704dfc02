// A peek closed from the keyboard on an X server without a window manager: keys come through the
// X server (XTest), so the window must take the keyboard itself when it shows.
#include "pelda/PeekRig.h"

#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Xlib's macros last: they clash with names in Qt's headers.
#include "support/XTestUser.h"

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

struct CloseCase
{
    const char *name;
    KeySym key;
    // The text picked first (a click in it, then Ctrl+A): the key goes to its field.
    bool inTheText;
};

void PrintTo(const CloseCase &c, std::ostream *os)
{
    *os << c.name;
}

class PeekClosedByKey : public test::XTestUser, public ::testing::WithParamInterface<CloseCase>, protected test::PeekRig
{
protected:
    void TearDown() override
    {
        preview.close();
        XTestUser::TearDown();
    }
};

TEST_P(PeekClosedByKey, ClosesTheWindow)
{
    preview.peek(&store, keep(QStringLiteral("notas.txt"), "uma linha de notas\noutra linha\n"));
    QQuickWindow *window = preview.window();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.text().isEmpty(); }));
    if (GetParam().inTheText) {
        auto *text = window->findChild<QQuickItem *>(QStringLiteral("peekText"));
        ASSERT_TRUE(text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return text->isVisible() && text->height() > 0; }));
        click(text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasActiveFocus(); }));
        press(XK_a, XK_Control_L);
        ASSERT_TRUE(QTest::qWaitFor([&] { return text->property("selectedText").toString().size() > 0; }));
    }

    press(GetParam().key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.shown(); }));
    EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, PeekClosedByKey,
                         ::testing::Values(CloseCase{"Escape", XK_Escape, false}, CloseCase{"Space", XK_space, false},
                                           CloseCase{"EscapeInTheText", XK_Escape, true},
                                           CloseCase{"SpaceInTheText", XK_space, true}),
                         [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

} // namespace
