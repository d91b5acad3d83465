#include "engine/content/JsonRelease.h"

namespace Engine {

namespace {

// Empties every container under `json`, deepest first: each container the
// library then destroys is already empty, so it has nothing to move.
void EmptyContainers(Json& json) {
    if (auto* object = json.get_ptr<Json::object_t*>()) {
        for (auto& member : *object) EmptyContainers(member.second);
        object->clear();
    } else if (auto* array = json.get_ptr<Json::array_t*>()) {
        for (Json& element : *array) EmptyContainers(element);
        array->clear();
    }
}

}  // namespace

void ReleaseJson(Json& json) {
    EmptyContainers(json);
    json = Json();
}

}  // namespace Engine
