/*
 * Checks how SuperWater hands its sorting settings to the MeshRenderer beside it: an ID from the
 * loaded layer list is kept, the unlisted ones tried here fall back to 0, and the renderer changes
 * only when UpdateSorting is called.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/twod/SuperWater.h"

using namespace Engine;
using Varrow::TwoD::SuperWater;

namespace {

const char* kLayers = R"({"type": "SortingLayers", "name": "SortingLayers", "fields": {"Layers": [
    {"Id": 11, "Name": "Back"}, {"Id": 0, "Name": "Default"}, {"Id": 42, "Name": "Water"}]}})";

}  // namespace

TEST(SuperWater, PutsTheRendererOnAKnownLayerOrOnDefault) {
    Testing::World world({.registerTypes = [](Registry& r) { Varrow::Register(r); }});
    world.LoadAssetJson(kLayers);
    SceneObject& o = world.CreateObject("Water");
    auto& renderer = o.AddComponent<MeshRenderer>();
    auto& water = o.AddComponent<SuperWater>();
    EXPECT_EQ(water.CachedRenderer.Get(), &renderer);
    struct Case {
        int layerId, expectedLayer;
    };
    for (Case c : {Case{42, 42}, Case{11, 11}, Case{99, 0}, Case{-1, 0}}) {
        water.LayerID = c.layerId;
        water.OrderInLayer = c.layerId + 1;
        // Layer 5 is neither listed nor expected, so a call that left the renderer alone would
        // fail each case.
        renderer.SetSortingLayerID(5);
        water.UpdateSorting();
        EXPECT_EQ(water.LayerID, c.expectedLayer) << c.layerId;
        EXPECT_EQ(renderer.SortingLayerID(), c.expectedLayer) << c.layerId;
        EXPECT_EQ(renderer.SortingOrder(), c.layerId + 1);
    }
    // Nothing happens by itself in the running game.
    water.LayerID = 11;
    world.Step(2);
    // Still 0 from the last case (-1 fell back to 0), although LayerID is now 11.
    EXPECT_EQ(renderer.SortingLayerID(), 0);
}
