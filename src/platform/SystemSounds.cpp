#include "platform/SystemSounds.h"

#include <QtConcurrent/QtConcurrentRun>
#include <canberra.h>
#include <mutex>

namespace rv {

namespace {

class CanberraSounds final : public SystemSounds
{
public:
    void play(const QString &eventId) override
    {
        // Reaching the audio server can take a moment; the main thread never waits for it.
        (void)QtConcurrent::run([this, id = eventId.toUtf8()] {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_context && ca_context_create(&m_context) != CA_SUCCESS) {
                m_context = nullptr;
                return;
            }
            ca_context_play(m_context, 0, CA_PROP_EVENT_ID, id.constData(), CA_PROP_APPLICATION_NAME, "RodudoVirer",
                            nullptr);
        });
    }

private:
    std::mutex m_mutex;
    ca_context *m_context = nullptr;
};

} // namespace

SystemSounds &SystemSounds::standard()
{
    // Never destroyed: a sound may still be starting on a worker thread when the program exits.
    static CanberraSounds *sounds = new CanberraSounds;
    return *sounds;
}

} // namespace rv
