#pragma once
// When a helper component updates by itself: in the running game (InBuild),
// in the scene editor only (InEditor), both, or never (None).

#include <array>
#include <cstdint>

#include "engine/reflect/EnumInfo.h"

namespace Varrow {

enum class AutoUpdateOption : std::int32_t { InBuild = 0, InEditor = 1, Both = 2, None = 3 };
constexpr auto EnumMembers(AutoUpdateOption) {
    return std::to_array<Engine::EnumMember<AutoUpdateOption>>({{"InBuild", AutoUpdateOption::InBuild},
                                                                {"InEditor", AutoUpdateOption::InEditor},
                                                                {"Both", AutoUpdateOption::Both},
                                                                {"None", AutoUpdateOption::None}});
}

}  // namespace Varrow
