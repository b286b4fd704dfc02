#pragma once
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <functional>

namespace rv {

// System-wide key combinations on X11: each one is a passive grab on the root window, taken
// together with its Caps Lock and Num Lock variants so that it works whichever lock is on, and
// its presses are picked out of the application's X event stream.
class X11KeyGrabber final : public QAbstractNativeEventFilter
{
public:
    // The one grabber of the process; none when the application does not run on an X display.
    // Its event filter is installed on first use and stays until exit.
    static X11KeyGrabber *instance();

    // Grabs the key with this key symbol under exactly these X modifiers (ShiftMask, Mod1Mask...)
    // for the registration `id`. False when the display has no key for the symbol or the
    // combination is already held, by another client or by this one; then nothing new is grabbed.
    bool grab(quint32 id, unsigned long keySymbol, unsigned int modifiers);
    void release(quint32 id);

    // Called for every press of a grabbed combination with its registration id.
    std::function<void(quint32 id)> onPressed;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Grab
    {
        quint8 keyCode;
        unsigned int modifiers;
    };

    X11KeyGrabber(void *display, unsigned long root);
    QList<unsigned int> lockVariants() const;
    void ungrab(const Grab &grab);

    void *m_display;
    unsigned long m_root;
    QHash<quint32, Grab> m_grabs;
};

} // namespace rv
