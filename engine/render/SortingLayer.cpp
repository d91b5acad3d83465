/*
 * Cleans a loaded list of sorting layers and answers lookups between ids, names and positions. The
 * lookups go through Current, which picks the first SortingLayers asset in the database, or a list
 * with just "Default" when there is no asset or its list is empty. A layer's place in the list is
 * its sorting value; its id only identifies it.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Service.h"

namespace Engine {

void SortingLayers::OnLoaded() {
    std::vector<SortingLayerEntry> kept;
    for (const SortingLayerEntry& e : Layers) {
        // The first entry with an id or name wins, and later ones are dropped whole.
        const bool repeated = std::any_of(kept.begin(), kept.end(),
                                          [&](const SortingLayerEntry& k) { return k.Id == e.Id || k.Name == e.Name; });
        if (repeated) {
            Log::Error("sorting layers '{}': the layer {} \"{}\" repeats an earlier id or name and is dropped", Name(), e.Id, e.Name);
            continue;
        }
        kept.push_back(e);
    }
    const bool hasDefault = std::any_of(kept.begin(), kept.end(), [](const SortingLayerEntry& e) { return e.Name == "Default"; });
    if (!hasDefault) {
        // The default id must be free before "Default" is added in front: {0 "Back", 5 "Front"}
        // becomes {0 "Default", 5 "Front"}.
        std::erase_if(kept, [](const SortingLayerEntry& e) {
            if (e.Id != SortingLayer::kDefaultId) return false;
            Log::Error("sorting layers: the id 0 belongs to \"Default\"; the layer \"{}\" is dropped", e.Name);
            return true;
        });
        kept.insert(kept.begin(), SortingLayerEntry{SortingLayer::kDefaultId, "Default"});
    }
    Layers = std::move(kept);
}

namespace {
// The running engine's layers asset, looked up again only when the asset
// database changed: renderers ask every frame.
struct SortingLayerCache : Service {
    // No real count equals this, so the first call does the lookup.
    std::size_t assetCount = SIZE_MAX;
    Ref<SortingLayers> asset;
};

const std::vector<SortingLayerEntry>& Current() {
    // Static because the function returns a reference to it.
    static const std::vector<SortingLayerEntry> defaults{{SortingLayer::kDefaultId, "Default"}};
    ServiceSet* services = ServiceSet::TryCurrent();
    AssetDatabase* database = AssetDatabase::TryCurrent();
    if (!services || !database) return defaults;
    auto& cache = services->Get<SortingLayerCache>();
    const std::size_t count = database->Count();
    // The second test catches an asset destroyed while another was added, which leaves the count
    // as it was.
    if (cache.assetCount != count || (cache.asset.WasAssigned() && !cache.asset)) {
        const auto assets = database->FindObjectsOfTypeAll<SortingLayers>();
        cache.asset = assets.empty() ? nullptr : assets.front();
        cache.assetCount = count;
    }
    if (!cache.asset || cache.asset->Layers.empty()) return defaults;
    return cache.asset->Layers;
}
}  // namespace

std::vector<SortingLayerEntry> SortingLayer::Layers() { return Current(); }

std::int32_t SortingLayer::NameToID(std::string_view name) {
    for (const auto& e : Current())
        if (e.Name == name) return e.Id;
    // An unknown name gives the default id, so a caller that must tell the two apart has to
    // compare names.
    return kDefaultId;
}

std::string SortingLayer::IDToName(std::int32_t id) {
    for (const auto& e : Current())
        if (e.Id == id) return e.Name;
    return {};
}

bool SortingLayer::IsValid(std::int32_t id) {
    const auto& layers = Current();
    return std::any_of(layers.begin(), layers.end(), [id](const SortingLayerEntry& e) { return e.Id == id; });
}

// With the ids 5, 0, 9 in the list, id 9 gives 2, and an unknown id 7 gives 1, the place of the
// default layer.
int SortingLayer::GetLayerValueFromID(std::int32_t id) {
    const auto& layers = Current();
    int defaultValue = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].Id == id) return int(i);
        if (layers[i].Id == kDefaultId) defaultValue = int(i);
    }
    return defaultValue;
}

}  // namespace Engine
