#pragma once
#include "platform/SyntheticKeys.h"

#include <QList>
#include <functional>

namespace rv::test {

// A keyboard that notes the chords it is asked to send; `onCopy` plays the focused program's
// answer to Control+C.
class FakeKeys final : public SyntheticKeys
{
public:
    bool trusted() const override { return hasXTest; }

    bool post(Chord chord) override
    {
        if (!hasXTest)
            return false;
        posted.append(chord);
        if (chord == Chord::Copy && onCopy)
            onCopy();
        return true;
    }

    bool hasXTest = true;
    QList<Chord> posted;
    std::function<void()> onCopy;
};

} // namespace rv::test
