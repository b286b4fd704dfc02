#pragma once
#include <QtGlobal>
#include <functional>
#include <memory>

namespace rv {

// One system-wide key combination: while the object lives, pressing the combination anywhere
// runs its handler on the main thread, on a later turn of the event loop; destroying the object
// gives the combination back. Key codes and modifier masks are the Mac virtual key codes and
// modifier bits the bindings are written in (Option = Alt, Command = Ctrl).
class GlobalHotKey
{
public:
    static constexpr quint32 optionModifier = 2048;
    static constexpr quint32 shiftModifier = 512;
    static constexpr quint32 controlModifier = 4096;
    static constexpr quint32 commandModifier = 256;

    // None when the combination cannot be registered: no X display, a key code without a key, or
    // another program already holds the combination. The id is used up either way.
    static std::unique_ptr<GlobalHotKey> create(quint32 keyCode, quint32 modifiers, std::function<void()> handler);

    ~GlobalHotKey();
    GlobalHotKey(const GlobalHotKey &) = delete;
    GlobalHotKey &operator=(const GlobalHotKey &) = delete;

    // This registration's number, unique in the process; the first one is 1.
    quint32 id() const { return m_id; }

private:
    explicit GlobalHotKey(quint32 id);
    static void installHandlerIfNeeded();

    quint32 m_id;
};

} // namespace rv
