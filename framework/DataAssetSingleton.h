#pragma once
// The lookup of a data asset of which exactly one is loaded. Each class keeps
// its own cache and its own message:
//   1. a cached live asset is returned;
//   2. otherwise every loaded asset of T (derived types included) is asked for;
//   3. unless there is exactly one, DataAssetSingletonError(message) is raised
//      and nothing is cached, so the next access searches again;
//   4. the one asset is cached and returned.
// The error's what() is the class's fixed message; Detail() names the asset
// files that were found, for the one line the game prints.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

namespace Varrow {

class DataAssetSingletonError : public std::runtime_error {
public:
    DataAssetSingletonError(const char* message, std::vector<std::string> files)
        : std::runtime_error(message), _files(std::move(files)) {}
    // The files of the assets found (an asset made in code has none).
    const std::vector<std::string>& Files() const { return _files; }
    // "none was loaded" or "found 2: a.json, b.json".
    std::string Detail() const {
        if (_files.empty()) return "none was loaded";
        std::string out = "found " + std::to_string(_files.size()) + ":";
        for (std::size_t i = 0; i < _files.size(); ++i) out += (i ? ", " : " ") + _files[i];
        return out;
    }

private:
    std::vector<std::string> _files;
};

template <class T>
T& FindDataAssetSingleton(Engine::Ref<T>& cache, const char* message) {
    if (cache) return *cache;
    const auto all = Engine::Assets::FindObjectsOfTypeAll<T>();
    if (all.size() != 1) {
        std::vector<std::string> files;
        for (const T* asset : all) {
            const std::string& file = Engine::Runtime::Current().Assets().SourceFile(*asset);
            files.push_back(file.empty() ? "'" + asset->Name() + "' made in code" : file);
        }
        throw DataAssetSingletonError(message, std::move(files));
    }
    cache = all.front();
    return *all.front();
}

}  // namespace Varrow
