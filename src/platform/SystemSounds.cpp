#include "platform/SystemSounds.h"

#include "infra/FeatureModule.h"
#include "platform/CanberraModule.h"

#include <QtConcurrent/QtConcurrentRun>

namespace rv {

namespace {

// libcanberra, in the sounds module that the first sound loads.
class CanberraSounds final : public SystemSounds
{
public:
    void play(const QString &eventId) override
    {
        // Reaching the audio server can take a moment, and so can loading the module; the main
        // thread never waits for either.
        (void)QtConcurrent::run([this, id = eventId.toUtf8()] {
            const auto playSound = reinterpret_cast<decltype(&rv_canberra_play)>(m_module.resolve(canberraModule::playSymbol));
            if (playSound)
                playSound(id.constData());
        });
    }

private:
    FeatureModule m_module{FeatureModule::besideProgram(QLatin1String(canberraModule::fileName))};
};

} // namespace

SystemSounds &SystemSounds::standard()
{
    // Never destroyed: a sound may still be starting on a worker thread when the program exits.
    static CanberraSounds *sounds = new CanberraSounds;
    return *sounds;
}

} // namespace rv
