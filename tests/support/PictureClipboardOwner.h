#pragma once
#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <poll.h>
#include <thread>
#include <utility>
#include <vector>

// Xlib's macros (None, Bool, Status) last, after every header that could use those names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace rv::test {

// Another X client that takes the CLIPBOARD and offers a picture as "image/png", as an image
// editor or a browser does: a large one goes in pieces (the incremental transfer of the X
// conventions), each piece once the requestor has read the one before. It answers on a thread of
// its own with a connection of its own, so the test's own thread stays free to wait.
class PictureClipboardOwner
{
public:
    // `piece`: the most bytes put in the requestor's property at once.
    explicit PictureClipboardOwner(QByteArray png, int piece = 256 * 1024)
        : m_png(std::move(png))
        , m_piece(piece)
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        m_clipboard = XInternAtom(m_display, "CLIPBOARD", False);
        m_targets = XInternAtom(m_display, "TARGETS", False);
        m_pngTarget = XInternAtom(m_display, "image/png", False);
        m_incremental = XInternAtom(m_display, "INCR", False);
    }

    ~PictureClipboardOwner()
    {
        m_stop = true;
        if (m_server.joinable())
            m_server.join();
        if (m_display)
            XCloseDisplay(m_display);
    }

    bool valid() const { return m_display != nullptr; }

    void takeClipboard()
    {
        XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
        XSync(m_display, False);
        m_server = std::thread([this] { serve(); });
    }

    // Waits until someone has asked for the picture's bytes; false when nobody did in a minute.
    bool waitUntilAskedForThePicture()
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::minutes(1), [this] { return m_askedForPicture; });
    }

    // Every piece has been read, and the empty one that ends the transfer sent.
    bool sentWhole() const { return m_sentWhole; }

    // Pieces wait, after the transfer's announcement, until releasePieces(): a transfer that
    // stays under way for as long as the test needs.
    void holdPieces() { m_holding = true; }
    void releasePieces() { m_holding = false; }

private:
    struct Transfer
    {
        Window requestor;
        Atom property;
        qsizetype sent;
    };

    void serve()
    {
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        while (!m_stop) {
            if (!m_holding) {
                for (const auto &[requestor, property] : std::exchange(m_held, {}))
                    sendNextPiece(requestor, property);
            }
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == SelectionRequest)
                    answer(event.xselectionrequest);
                else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete)
                    sendNextPiece(event.xproperty.window, event.xproperty.atom);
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
            Atom targets[] = {m_targets, m_pngTarget};
            XChangeProperty(m_display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char *>(targets), 2);
        } else if (request.target == m_pngTarget) {
            {
                const std::lock_guard guard(m_lock);
                m_askedForPicture = true;
                m_changed.notify_all();
            }
            if (m_png.size() <= m_piece) {
                put(request.requestor, request.property, m_pngTarget, m_png.constData(), int(m_png.size()));
            } else {
                // The announced size, then the pieces, each once the requestor deletes the property.
                XSelectInput(m_display, request.requestor, PropertyChangeMask);
                const long size = long(m_png.size());
                XChangeProperty(m_display, request.requestor, request.property, m_incremental, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(&size), 1);
                m_transfers.push_back({request.requestor, request.property, 0});
            }
        } else {
            reply.property = None;
        }
        XSendEvent(m_display, request.requestor, False, 0, reinterpret_cast<XEvent *>(&reply));
        XFlush(m_display);
    }

    void sendNextPiece(Window requestor, Atom property)
    {
        if (m_holding) {
            m_held.emplace_back(requestor, property);
            return;
        }
        for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it) {
            if (it->requestor != requestor || it->property != property)
                continue;
            const int length = int(std::min<qsizetype>(m_piece, m_png.size() - it->sent));
            put(requestor, property, m_pngTarget, m_png.constData() + it->sent, length);
            it->sent += length;
            if (length == 0) {
                m_sentWhole = true;
                m_transfers.erase(it);
            }
            XFlush(m_display);
            return;
        }
    }

    void put(Window requestor, Atom property, Atom type, const char *bytes, int length)
    {
        XChangeProperty(m_display, requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(bytes), length);
    }

    QByteArray m_png;
    int m_piece;
    Display *m_display = nullptr;
    Window m_window = 0;
    Atom m_clipboard = 0, m_targets = 0, m_pngTarget = 0, m_incremental = 0;
    std::vector<Transfer> m_transfers;
    std::vector<std::pair<Window, Atom>> m_held;
    std::atomic<bool> m_holding = false;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_askedForPicture = false;
    std::atomic<bool> m_sentWhole = false;
    std::atomic<bool> m_stop = false;
    std::thread m_server;
};

} // namespace rv::test
