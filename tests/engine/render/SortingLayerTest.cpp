/*
 * Checks how the list of sorting layers is built from an asset and how ids, names and order values
 * are looked up in it. A SpriteRenderer is then given layers by name to see which id it takes.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"

using namespace Engine;

TEST(SortingLayer, OnlyDefaultWithoutTheAsset) {
    Testing::World world;
    const auto layers = SortingLayer::Layers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].Id, 0);
    EXPECT_EQ(layers[0].Name, "Default");
    // An unknown name gives 0, which is also Default's id, so the result alone cannot tell the two
    // apart.
    EXPECT_EQ(SortingLayer::NameToID("Nope"), 0);
    EXPECT_EQ(SortingLayer::IDToName(3), "");
}

TEST(SortingLayer, AssetOrderDecidesValuesAndDefaultIsAlwaysThere) {
    Testing::World world;
    world.LoadAssetJson(R"({"type": "SortingLayers", "name": "SortingLayers", "fields": {"Layers": [
        {"Id": 5, "Name": "Back"}, {"Id": 9, "Name": "Front"}, {"Id": 9, "Name": "Again"}, {"Id": 6, "Name": "Back"}]}})");
    const auto layers = SortingLayer::Layers();
    // Four entries go in, the third is dropped for its id and the fourth for its name, and Default
    // is put in front.
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].Name, "Default");
    EXPECT_EQ(layers[1].Name, "Back");
    EXPECT_EQ(layers[2].Name, "Front");
    EXPECT_EQ(world.Errors().size(), 2u);  // the repeated id and the repeated name
    // The value is the position in the list, not the id: Front is third, so 2.
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(9), 2);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(5), 1);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(77), 0);
    EXPECT_TRUE(SortingLayer::IsValid(9));
    EXPECT_FALSE(SortingLayer::IsValid(6));

    auto& r = world.CreateObject("S").AddComponent<SpriteRenderer>();
    r.SetSortingLayerName("Front");
    EXPECT_EQ(r.SortingLayerID(), 9);
    EXPECT_EQ(r.SortingLayerName(), "Front");
    r.SetSortingLayerName("Missing");
    // A failed lookup moves the renderer to Default; it does not stay on Front.
    EXPECT_EQ(r.SortingLayerID(), 0);
}
