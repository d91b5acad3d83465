/*
 * Add files each service in an owning map and in raw-pointer tables by creation order, stage and
 * tag; Clear empties them together, since those pointers die with the map's entries.
 */
#include "engine/core/Service.h"

#include <stdexcept>

namespace Engine {

ServiceSet& ServiceSet::NoCurrent() {
    throw std::logic_error("no engine is running: create an Engine::Runtime (or a Testing::World) first");
}

Service& ServiceSet::Add(std::unique_ptr<Service> service, std::type_index type, std::uint32_t tag, bool hasStages) {
    Service& ref = *service;
    _order.push_back(&ref);
    const StageMask stages = hasStages ? ref.Stages() : 0;
    for (int s = 0; s < kFrameStages; ++s)
        if (stages & StageBit(FrameStage(s))) _byStage[std::size_t(s)].push_back(&ref);
    // Tag 5 grows a table of 2 to 6, with null for types not made yet.
    if (tag >= _byTag.size()) _byTag.resize(tag + 1, nullptr);
    _byTag[tag] = &ref;
    _services.emplace(type, std::move(service));
    return ref;
}

void ServiceSet::Clear() {
    _order.clear();
    for (auto& list : _byStage) list.clear();
    _services.clear();
    _byTag.clear();
}

}  // namespace Engine
