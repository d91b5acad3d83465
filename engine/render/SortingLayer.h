#pragma once
// Sorting layers: named bands that order what renderers draw over one
// another (sprites, particles, transparent meshes). A layer has a 32-bit id
// and a name; their order is the order of the project's SortingLayers asset
// (content/assets/SortingLayers.json):
//
//   {"type": "SortingLayers", "name": "SortingLayers",
//    "fields": {"Layers": [{"Id": 0, "Name": "Default"}, {"Id": 7, "Name": "Paint"}]}}
//
// "Default" (id 0) is always there: first when the asset does not list it.
// A later entry whose id or name repeats an earlier one is dropped with an
// error line. Without the asset only "Default" exists.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"

namespace Engine {

struct SortingLayerEntry {
    std::int32_t Id = 0;
    std::string Name;

    template <class B>
    static void Describe(B& t) {
        t.Field("Id", &SortingLayerEntry::Id);
        t.Field("Name", &SortingLayerEntry::Name);
    }
};

class SortingLayers : public DataAsset {
public:
    std::vector<SortingLayerEntry> Layers;

    void OnLoaded() override;

    template <class B>
    static void Describe(B& t) {
        t.Field("Layers", &SortingLayers::Layers);
    }
};

// The running engine's sorting layers.
class SortingLayer {
public:
    static constexpr std::int32_t kDefaultId = 0;

    // Every layer in drawing order (lowest first), "Default" included.
    static std::vector<SortingLayerEntry> Layers();
    // The id of the layer of that name; 0 (Default) when none has it.
    static std::int32_t NameToID(std::string_view name);
    // The layer's name; empty when no layer has that id.
    static std::string IDToName(std::int32_t id);
    static bool IsValid(std::int32_t id);
    // The layer's place in the order (0 for the first); the Default layer's
    // place for an unknown id.
    static int GetLayerValueFromID(std::int32_t id);
};

}  // namespace Engine
