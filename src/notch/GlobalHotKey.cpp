#include "notch/GlobalHotKey.h"

#include "platform/X11KeyGrabber.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <optional>

#include <X11/X.h>
#include <X11/keysym.h>

namespace rv {
namespace {

// The handler of every live registration, by id; main thread only.
QHash<quint32, std::function<void()>> &hotKeyRegistry()
{
    static QHash<quint32, std::function<void()>> registry;
    return registry;
}

quint32 hotKeyCounter = 0;
bool hotKeyHandlerInstalled = false;

// The keys the program binds, by Mac virtual key code.
std::optional<unsigned long> keySymbolFor(quint32 keyCode)
{
    switch (keyCode) {
    case 1: return XK_s;
    case 9: return XK_v;
    case 45: return XK_n;
    case 46: return XK_m;
    case 49: return XK_space;
    case 53: return XK_Escape;
    default: return std::nullopt;
    }
}

unsigned int x11Modifiers(quint32 modifiers)
{
    unsigned int mask = 0;
    if (modifiers & GlobalHotKey::shiftModifier)
        mask |= ShiftMask;
    if (modifiers & GlobalHotKey::optionModifier)
        mask |= Mod1Mask;
    if (modifiers & GlobalHotKey::controlModifier)
        mask |= ControlMask;
    // Command shortcuts are Ctrl shortcuts on Linux, as the texts that name them say.
    if (modifiers & GlobalHotKey::commandModifier)
        mask |= ControlMask;
    return mask;
}

// A press is consumed at once; its handler runs afterwards, and only if the registration still
// exists then.
void dispatch(quint32 id)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [id] {
            const auto handler = hotKeyRegistry().value(id);
            if (handler)
                handler();
        },
        Qt::QueuedConnection);
}

} // namespace

void GlobalHotKey::installHandlerIfNeeded()
{
    if (hotKeyHandlerInstalled)
        return;
    hotKeyHandlerInstalled = true;
    if (X11KeyGrabber *grabber = X11KeyGrabber::instance())
        grabber->onPressed = dispatch;
}

std::unique_ptr<GlobalHotKey> GlobalHotKey::create(quint32 keyCode, quint32 modifiers, std::function<void()> handler)
{
    const quint32 id = ++hotKeyCounter;
    installHandlerIfNeeded();
    hotKeyRegistry().insert(id, std::move(handler));

    X11KeyGrabber *grabber = X11KeyGrabber::instance();
    const std::optional<unsigned long> keySymbol = keySymbolFor(keyCode);
    if (!grabber || !keySymbol || !grabber->grab(id, *keySymbol, x11Modifiers(modifiers))) {
        hotKeyRegistry().remove(id);
        return nullptr;
    }
    return std::unique_ptr<GlobalHotKey>(new GlobalHotKey(id));
}

GlobalHotKey::GlobalHotKey(quint32 id)
    : m_id(id)
{
}

GlobalHotKey::~GlobalHotKey()
{
    if (X11KeyGrabber *grabber = X11KeyGrabber::instance())
        grabber->release(m_id);
    hotKeyRegistry().remove(m_id);
}

} // namespace rv
