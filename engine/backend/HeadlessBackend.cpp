/*
 * Feeds scripted system events and input to the runtime, one batch per poll.
 */
#include "engine/backend/HeadlessBackend.h"

#include <utility>

#include "engine/runtime/Runtime.h"

namespace Engine {

void HeadlessBackend::PollEvents(Runtime& runtime, InputState& input) {
    if (!systemPauses.empty()) {
        // Emptied before the calls, so events queued during them wait for the next poll.
        const auto pauses = std::exchange(systemPauses, {});
        for (bool paused : pauses) runtime.SetApplicationPaused(paused);
    }
    if (inputDriver) inputDriver(script);
    input = script;
    // Button events belong to the frame that polled them.
    script.pointerEvents.clear();
    script.keyEvents.clear();
    script.textInput.clear();
    script.scrollDelta = {0, 0};
}

}  // namespace Engine
