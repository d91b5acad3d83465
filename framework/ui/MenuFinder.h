#pragma once

#include "engine/scene/Component.h"

namespace Varrow::UI {

// A marker component without fields or behaviour.
class [[deprecated]] MenuFinder : public Engine::Component {};

}  // namespace Varrow::UI
