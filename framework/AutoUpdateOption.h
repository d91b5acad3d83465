#pragma once
// When a helper component updates by itself: in the running game (InBuild),
// in the scene editor only (InEditor), both, or never (None).

#include <cstdint>

namespace Varrow {

enum class AutoUpdateOption : std::int32_t { InBuild = 0, InEditor = 1, Both = 2, None = 3 };

}  // namespace Varrow
