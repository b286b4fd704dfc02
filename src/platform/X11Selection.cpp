#include "platform/X11Selection.h"

#include <QDeadlineTimer>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

namespace rv::x11Selection {

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

// Each request of a property asks for at most this many 32-bit units (16 MB).
constexpr uint32_t piece = 4 * 1024 * 1024;

xcb_atom_t atom(xcb_connection_t *connection, const QByteArray &name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_NONE);
}

xcb_screen_t *screenNumbered(xcb_connection_t *connection, int number)
{
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         --number, xcb_screen_next(&it)) {
        if (number == 0)
            return it.data;
    }
    return nullptr;
}

// The next event that `wanted` takes, when one comes before `deadline`; the others are dropped.
template <typename Wanted>
Reply<xcb_generic_event_t> nextEvent(xcb_connection_t *connection, const QDeadlineTimer &deadline, Wanted wanted)
{
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            Reply<xcb_generic_event_t> owned(event);
            if (wanted(*owned))
                return owned;
        }
        const qint64 left = deadline.remainingTime();
        if (xcb_connection_has_error(connection) || left == 0)
            return nullptr;
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&readable, 1, int(left));
    }
}

struct Property
{
    xcb_atom_t type = XCB_NONE;
    QByteArray bytes;
};

// The whole value of `property` on `window`, read piece by piece; none when it cannot be read or
// would grow past `room` bytes.
std::optional<Property> readProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, qint64 room)
{
    Property read;
    for (uint32_t offset = 0;;) {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, offset, piece),
            nullptr));
        if (!reply)
            return std::nullopt;
        const int length = xcb_get_property_value_length(reply.get());
        if (read.bytes.size() + length + qint64(reply->bytes_after) > room)
            return std::nullopt;
        read.type = reply->type;
        read.bytes.append(static_cast<const char *>(xcb_get_property_value(reply.get())), length);
        if (reply->bytes_after == 0)
            return read;
        offset += uint32_t(length) / 4;
    }
}

} // namespace

std::optional<QByteArray> readClipboard(const QByteArray &display, const QByteArray &format)
{
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> owned(
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber));
    xcb_connection_t *connection = owned.get();
    if (xcb_connection_has_error(connection))
        return std::nullopt;
    const xcb_screen_t *screen = screenNumbered(connection, screenNumber);
    if (!screen)
        return std::nullopt;

    // An unmapped window of our own that receives the transfer in one of its properties.
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t clipboard = atom(connection, "CLIPBOARD");
    const xcb_atom_t target = atom(connection, format);
    const xcb_atom_t incremental = atom(connection, "INCR");
    const xcb_atom_t property = atom(connection, "RV_CLIPBOARD_TRANSFER");
    if (!clipboard || !target || !incremental || !property)
        return std::nullopt;

    xcb_convert_selection(connection, window, clipboard, target, property, XCB_CURRENT_TIME);
    xcb_flush(connection);
    const Reply<xcb_generic_event_t> notified =
        nextEvent(connection, QDeadlineTimer(patienceMilliseconds), [window](const xcb_generic_event_t &event) {
            return (event.response_type & 0x7f) == XCB_SELECTION_NOTIFY
                && reinterpret_cast<const xcb_selection_notify_event_t &>(event).requestor == window;
        });
    if (!notified || reinterpret_cast<const xcb_selection_notify_event_t *>(notified.get())->property == XCB_NONE)
        return std::nullopt;

    const std::optional<Property> first = readProperty(connection, window, property, largestBytes);
    // Deleting the property tells the owner that it was read: for an incremental transfer, that
    // the next piece may come.
    xcb_delete_property(connection, window, property);
    xcb_flush(connection);
    if (!first)
        return std::nullopt;
    if (first->type != incremental)
        return first->bytes;

    QByteArray whole;
    for (;;) {
        const Reply<xcb_generic_event_t> newValue = nextEvent(
            connection, QDeadlineTimer(patienceMilliseconds), [window, property](const xcb_generic_event_t &event) {
                const auto &change = reinterpret_cast<const xcb_property_notify_event_t &>(event);
                return (event.response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change.window == window
                    && change.atom == property && change.state == XCB_PROPERTY_NEW_VALUE;
            });
        if (!newValue)
            return std::nullopt;
        const std::optional<Property> next = readProperty(connection, window, property, largestBytes - whole.size());
        xcb_delete_property(connection, window, property);
        xcb_flush(connection);
        if (!next)
            return std::nullopt;
        // An empty piece ends the transfer.
        if (next->bytes.isEmpty())
            return whole;
        whole.append(next->bytes);
    }
}

} // namespace rv::x11Selection
