#include "engine/backend/HeadlessBackend.h"

namespace Engine {

void HeadlessBackend::PollEvents(Runtime&, InputState& input) {
    if (inputDriver) inputDriver(script);
    input = script;
    // Button events belong to the frame that polled them.
    script.pointerEvents.clear();
    script.keyEvents.clear();
}

}  // namespace Engine
