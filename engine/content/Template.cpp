#include "engine/content/Template.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Template::Template() : _storage(std::make_unique<Scene>("<template>", false)) {}

Template::~Template() = default;

}  // namespace Engine
