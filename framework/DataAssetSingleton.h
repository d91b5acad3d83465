#pragma once
// The lookup of a data asset of which exactly one is loaded. Each class keeps
// its own cache and its own message:
//   1. a cached live asset is returned;
//   2. otherwise every loaded asset of T (derived types included) is asked for;
//   3. unless there is exactly one, std::runtime_error(message) is raised and
//      nothing is cached, so the next access searches again;
//   4. the one asset is cached and returned.

#include <stdexcept>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"

namespace Varrow {

template <class T>
T& FindDataAssetSingleton(Engine::Ref<T>& cache, const char* message) {
    if (cache) return *cache;
    const auto all = Engine::Assets::FindObjectsOfTypeAll<T>();
    if (all.size() != 1) throw std::runtime_error(message);
    cache = all.front();
    return *all.front();
}

}  // namespace Varrow
