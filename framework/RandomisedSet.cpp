/*
 * Registers the selection mode enumeration and its member names with the engine's type registry.
 */
#include "framework/RandomisedSet.h"

#include "engine/reflect/Registry.h"

namespace Varrow {

void RegisterRandomisedSet(Engine::Registry& registry) {
    using M = RandomValueSelectionMode;
    // The same pairs stand in EnumMembers; a new mode belongs in both.
    registry.Enum<M>("RandomValueSelectionMode", {{"Single", M::Single},
                                                  {"Every", M::Every},
                                                  {"SeveralWithRepeats", M::SeveralWithRepeats},
                                                  {"SeveralWithNoRepeats", M::SeveralWithNoRepeats}});
}

}  // namespace Varrow
