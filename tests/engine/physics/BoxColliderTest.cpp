/*
 * Checks a box collider's world bounds and ray hits under parent transforms, rotation, and zero or
 * negative scale, and that its fields load from scene JSON. Each test places objects in a world
 * and asks the collider directly, without stepping. Expected values are worked out by hand and
 * compared within 1e-4.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/testing/World.h"

namespace {

using Engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(BoxCollider, WorldBoundsFollowTheTransformChain) {
    Engine::Testing::World world;
    auto& parent = world.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalRotation(Engine::EulerDegrees({0, 90, 0}));
    auto& box = child.AddComponent<Engine::BoxCollider>();
    box.SetCenter({0, 1, 0});
    box.SetSize({4, 2, 1});
    // Centre: parent (10,0,0) + 2 * ((1,0,0) + (0,1,0)); the 90 degree turn swaps x and z; scale 2.
    const Engine::Bounds b = box.WorldBounds();
    ExpectNear(b.Center(), {12, 2, 0});
    // The local size doubled is (8, 4, 2); the turn about y then swaps x and z.
    ExpectNear(b.Size(), {2, 4, 8});
}

TEST(BoxCollider, ZeroAndNegativeScales) {
    Engine::Testing::World world;
    auto& flat = world.CreateObject("flat");
    flat.GetTransform().SetLocalPosition({0, 1, 5});
    flat.GetTransform().SetLocalScale({2, 0, 2});
    auto& box = flat.AddComponent<Engine::BoxCollider>();
    ExpectNear(box.WorldBounds().Size(), {2, 0, 2});
    // A ray down onto the squashed box still hits it, at its plane.
    Engine::RaycastHit hit;
    // The box is flattened onto the plane y = 1, so a ray from y = 5 travels 4.
    ASSERT_TRUE(box.Raycast({0, 5, 5}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    // Dividing by the zero scale on y would give an infinity or NaN here.
    EXPECT_TRUE(std::isfinite(hit.normal.y));
    // A mirrored box has the same bounds as the plain one; rays hit its near face.
    auto& mirrored = world.CreateObject("mirrored");
    mirrored.GetTransform().SetLocalScale({-2, 2, -2});
    auto& m = mirrored.AddComponent<Engine::BoxCollider>();
    ExpectNear(m.WorldBounds().Size(), {2, 2, 2});
    ASSERT_TRUE(m.Raycast({0, 0, -5}, {0, 0, 1}, 10, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    // The near face is at z = -1, 4 from the ray's start. Its normal must point back at the ray
    // even though the scale on z is negative.
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
}

TEST(BoxCollider, LoadsFromContent) {
    Engine::Testing::World world;
    world.LoadSceneJson(R"({"name": "s", "objects": [
        {"name": "gate", "position": [0, 1, 2], "components": [
            {"type": "BoxCollider", "fields": {"IsTrigger": true, "Center": [0, 0.5, 0], "Size": [2, 4, 2]}}]}]})");
    auto* gate = world.GetRuntime().ActiveScene()->Find("gate");
    ASSERT_NE(gate, nullptr);
    auto* box = gate->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    // The centre is (0, 1, 2) + (0, 0.5, 0) and the half size (1, 2, 1), so y runs from 1.5 - 2 to
    // 1.5 + 2.
    ExpectNear(box->WorldBounds().min, {-1, -0.5f, 1});
    ExpectNear(box->WorldBounds().max, {1, 3.5f, 3});
}

}  // namespace
