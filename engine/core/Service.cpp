#include "engine/core/Service.h"

#include <stdexcept>

namespace Engine {

ServiceSet& ServiceSet::NoCurrent() {
    throw std::logic_error("no engine is running: create an Engine::Runtime (or a Testing::World) first");
}

void ServiceSet::RunStage(FrameStage stage) {
    // A service created during a stage is called at that stage too.
    const auto& list = _byStage[std::size_t(stage)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->OnStage(stage);
}

void ServiceSet::Clear() {
    _order.clear();
    for (auto& list : _byStage) list.clear();
    _services.clear();
    _byTag.clear();
}

}  // namespace Engine
