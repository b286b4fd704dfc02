#include "platform/Pasteboard.h"

#include "support/OnTestDisplay.h"

#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <poll.h>
#include <thread>
#include <vector>

// Xlib's macros (None, Bool, Status) last, after every header that could use those names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace rv;

namespace {

// Another X client that takes the CLIPBOARD and serves a UTF-8 text, optionally with KDE's
// password-manager hint, answering conversion requests on its own thread.
class OtherClipboardOwner
{
public:
    OtherClipboardOwner(QByteArray text, bool passwordHint)
        : m_text(std::move(text))
        , m_passwordHint(passwordHint)
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        m_clipboard = XInternAtom(m_display, "CLIPBOARD", False);
        m_targets = XInternAtom(m_display, "TARGETS", False);
        m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        m_hint = XInternAtom(m_display, Pasteboard::passwordManagerHintType, False);
    }

    ~OtherClipboardOwner()
    {
        m_stop = true;
        if (m_server.joinable())
            m_server.join();
        if (m_display)
            XCloseDisplay(m_display);
    }

    bool valid() const { return m_display != nullptr; }

    // Whether the X server already records a CLIPBOARD owner (our own write, for instance).
    bool someoneOwnsTheClipboard() const { return XGetSelectionOwner(m_display, m_clipboard) != None; }

    void takeClipboard()
    {
        XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
        XSync(m_display, False);
        m_server = std::thread([this] { serve(); });
    }

    // Takes the clipboard once more, from the serving thread (Xlib is used by one thread only).
    void takeAgain() { m_retake = true; }

private:
    void serve()
    {
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        while (!m_stop) {
            if (m_retake.exchange(false)) {
                XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
                XFlush(m_display);
            }
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == SelectionRequest)
                    answer(event.xselectionrequest);
            }
            poll(&connection, 1, 20);
        }
    }

    void answer(const XSelectionRequestEvent &request)
    {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property;
        if (request.target == m_targets) {
            std::vector<Atom> targets = {m_targets, m_utf8};
            if (m_passwordHint)
                targets.push_back(m_hint);
            XChangeProperty(m_display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char *>(targets.data()), int(targets.size()));
        } else if (request.target == m_utf8 || (m_passwordHint && request.target == m_hint)) {
            const QByteArray value = request.target == m_utf8 ? m_text : QByteArray("secret");
            XChangeProperty(m_display, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(value.constData()), int(value.size()));
        } else {
            reply.property = None;
        }
        XSendEvent(m_display, request.requestor, False, 0, reinterpret_cast<XEvent *>(&reply));
        XFlush(m_display);
    }

    QByteArray m_text;
    bool m_passwordHint;
    Display *m_display = nullptr;
    Window m_window = 0;
    Atom m_clipboard = 0, m_targets = 0, m_utf8 = 0, m_hint = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_retake = false;
    std::thread m_server;
};

class PasteboardOnX11 : public test::OnTestDisplay
{
};

TEST_F(PasteboardOnX11, CountsOwnWritesOnceAndSeesAnotherClientsCopy)
{
    Pasteboard &pasteboard = Pasteboard::system();
    const int before = pasteboard.changeCount();
    pasteboard.writeText(QStringLiteral("ours"));
    ASSERT_EQ(pasteboard.changeCount(), before + 1);

    OtherClipboardOwner other("copiado em outro programa", false);
    ASSERT_TRUE(other.valid());
    // Our ownership request must reach the X server before the other client's, or ours would
    // simply take the clipboard back; should that still happen, the other client takes it again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.someoneOwnsTheClipboard(); }, 5000));
    other.takeClipboard();
    bool taken = QTest::qWaitFor([&] { return pasteboard.changeCount() > before + 1; }, 1000);
    for (int attempt = 0; attempt < 4 && !taken; ++attempt) {
        other.takeAgain();
        taken = QTest::qWaitFor([&] { return pasteboard.changeCount() > before + 1; }, 1000);
    }
    // X events arrive in order: any late notice of our own write would be counted before this one.
    ASSERT_TRUE(taken);
    EXPECT_EQ(pasteboard.changeCount(), before + 2);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("copiado em outro programa"));
    EXPECT_FALSE(pasteboard.isConcealed());
}

TEST_F(PasteboardOnX11, SeesAPasswordManagersHint)
{
    Pasteboard &pasteboard = Pasteboard::system();
    const int before = pasteboard.changeCount();
    OtherClipboardOwner manager("hunter2", true);
    ASSERT_TRUE(manager.valid());
    manager.takeClipboard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pasteboard.changeCount() > before; }, 5000));
    EXPECT_TRUE(pasteboard.isConcealed());
}

} // namespace
