#include "call/CallDevices.h"

#include "platform/PulseAudioInput.h"
#include "platform/VideoDevices.h"

namespace rv {

CallDevices CallDevices::system()
{
    // One connection and one worker for the whole process, alive until it exits.
    static auto *audio = new PulseAudioInput;
    static auto *camera = new VideoDevices;
    static auto *queue = new SerialCallQueue;
    return {*audio, *camera, *queue, &CallApps::runningAppName};
}

} // namespace rv
