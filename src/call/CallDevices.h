#pragma once
#include "call/AudioInput.h"
#include "call/CallApps.h"
#include "call/CallQueue.h"
#include "call/CameraInput.h"

namespace rv {

// The devices the watcher follows and where it runs their blocking queries.
struct CallDevices
{
    AudioInput &audio;
    CameraInput &camera;
    CallQueue &queue;
    // Names an application by its normalised identifier (asked only for unknown ones).
    CallApps::Resolver appName;

    // The machine's own: PulseAudio, the /dev/video nodes, one worker thread, desktop entries.
    static CallDevices system();
};

} // namespace rv
