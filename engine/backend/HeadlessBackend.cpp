#include "engine/backend/HeadlessBackend.h"

namespace Engine {

void HeadlessBackend::PollEvents(Runtime&, InputState& input) {
    if (inputDriver) inputDriver(script);
    input = script;
}

}  // namespace Engine
