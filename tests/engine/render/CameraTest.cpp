/*
 * Checks the camera's projection between world and screen, its layer mask, and the choice of the
 * main camera. Screen points are in pixels from the bottom left, with the distance in front of the
 * camera as z, which is what lets a screen point be turned back into a world point.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"

namespace {

using namespace Engine;

TEST(Camera, ProjectsWorldPointsToBottomLeftPixels) {
    Testing::World world;
    auto& o = world.CreateObject("Cam");
    auto& cam = o.AddComponent<Camera>();
    o.GetTransform().SetPosition({0, 0, -10});
    // Straight ahead lands in the middle; up is up and +X is right.
    const Vector3 centre = cam.WorldToScreenPoint({0, 0, 0}, 720, 1280);
    // Half of 720 by 1280; z is 10 because the camera stands 10 units behind the origin.
    EXPECT_NEAR(centre.x, 360, 1e-3);
    EXPECT_NEAR(centre.y, 640, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    const Vector3 upRight = cam.WorldToScreenPoint({1, 1, 0}, 720, 1280);
    EXPECT_GT(upRight.x, 360);
    EXPECT_GT(upRight.y, 640);
    // At 60 degrees, a point tan(30) x distance up is at the top edge.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 10 * std::tan(glm::radians(30.0f)), 0}, 720, 1280).y, 1280, 0.5);
    // Screen to world inverts it.
    const Vector3 back = cam.ScreenToWorldPoint(upRight, 720, 1280);
    EXPECT_NEAR(back.x, 1, 1e-3);
    EXPECT_NEAR(back.y, 1, 1e-3);
    EXPECT_NEAR(back.z, 0, 1e-3);
    // Orthographic: OrthographicSize is half the height.
    cam.Orthographic = true;
    cam.OrthographicSize = 5;
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 5, 0}, 720, 1280).y, 1280, 1e-3);
    // Now 60 units away instead of 10, yet at the same height: orthographic size ignores distance.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 5, 50}, 720, 1280).y, 1280, 1e-3);
}

TEST(Camera, CullingMaskSelectsLayers) {
    Camera cam;
    EXPECT_TRUE(cam.SeesLayer(0));
    EXPECT_TRUE(cam.SeesLayer(31));
    // Bit n stands for layer n, and layer 31 is the sign bit of an int. Layers 32 and -1 must be
    // answered without a plain shift, which C++ leaves undefined for such counts.
    cam.CullingMask = (1 << 3) | (1 << 31);
    EXPECT_FALSE(cam.SeesLayer(0));
    EXPECT_TRUE(cam.SeesLayer(3));
    EXPECT_TRUE(cam.SeesLayer(31));
    EXPECT_FALSE(cam.SeesLayer(32));
    EXPECT_FALSE(cam.SeesLayer(-1));
}

TEST(Camera, MainPrefersTheTaggedEnabledCamera) {
    Testing::World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& first = world.CreateObject("A").AddComponent<Camera>();
    auto& tagged = world.CreateObject("B");
    tagged.SetTag("MainCamera");
    auto& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    // Disabling the tagged camera makes the untagged one the fallback. Once that is destroyed only
    // a disabled camera remains, which does not count.
    EXPECT_EQ(Camera::Main(), &first);
    DestroyImmediate(first.GetSceneObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
