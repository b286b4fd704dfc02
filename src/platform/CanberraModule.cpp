#include "platform/CanberraModule.h"

#include <canberra.h>
#include <mutex>

namespace {

std::mutex contextMutex;
// Made on the first sound, kept for the rest of the run.
ca_context *context = nullptr;

} // namespace

void rv_canberra_play(const char *eventId)
{
    const std::lock_guard<std::mutex> lock(contextMutex);
    if (!context && ca_context_create(&context) != CA_SUCCESS) {
        context = nullptr;
        return;
    }
    ca_context_play(context, 0, CA_PROP_EVENT_ID, eventId, CA_PROP_APPLICATION_NAME, "RodudoVirer", nullptr);
}
