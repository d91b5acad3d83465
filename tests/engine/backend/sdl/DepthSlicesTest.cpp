// Depth clears by slices of the depth range: what an earlier frame or an
// earlier camera drew near the camera never hides what a later depth clear
// is followed by, however many clears came between (a slice used up fills
// the buffer).

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/backend/sdl/GlDepthSlices.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/backend/sdl/Offscreen.h"

namespace {

using namespace Engine;
using Testing::OffscreenRender;
using Testing::Rgb;

SceneObject& AddCube(Scene& scene, const char* name, float z, float size, Color color, int layer) {
    auto& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition({0, 0, z});
    o.GetTransform().SetLocalScale(Vector3(size));
    auto& m = o.AddComponent<MeshRenderer>();
    m.Color = color;
    m.Unlit = true;
    return o;
}

void AddCamera(Scene& scene, const char* name, float depth, int layers, CameraClearFlags clear) {
    auto& o = scene.CreateObject(name);
    o.GetTransform().SetPosition({0, 0, -8});
    auto& c = o.AddComponent<Camera>();
    c.ClearFlags = clear;
    c.BackgroundColor = Color::Black();
    c.CullingMask = layers;
    c.Depth = depth;
}

// A near white wall drawn in every frame but the last, a far green cube
// behind it: the last frame shows the green cube.
TEST(GlDepthSlices, ANearWallOfEarlierFramesHidesNothing) {
    for (long long frames : {2LL, 3LL, GlDepthSlices::kSlices + 1LL, 2LL * GlDepthSlices::kSlices + 2}) {
        OffscreenRender r(frames);
        Scene& scene = r.GetRuntime().CreateScene("S");
        r.GetRuntime().SetActiveScene(scene);
        AddCamera(scene, "Camera", 0, ~0, CameraClearFlags::SolidColor);
        SceneObject& wall = AddCube(scene, "Wall", 0, 3, Color::White(), 0);
        AddCube(scene, "Far", 6, 2, {0, 1, 0, 1}, 0);
        r.Backend().onPresented = [&](long long presented) {
            if (presented == frames - 1) wall.SetActive(false);
        };
        const Testing::Image img = r.Shoot();
        const Rgb centre = img.At(img.width / 2, img.height / 2);
        EXPECT_TRUE(centre.g > 200 && centre.r < 50) << "after " << frames << " frames: " << centre.r << " " << centre.g;
    }
}

// Within a frame: a second camera that clears the depth draws its far cube
// over the first camera's near wall; one that clears nothing does not.
TEST(GlDepthSlices, ALaterCamerasDepthClearHidesNothingOfAnEarlierCamera) {
    for (CameraClearFlags later : {CameraClearFlags::Depth, CameraClearFlags::Nothing}) {
        OffscreenRender r(GlDepthSlices::kSlices + 2);
        Scene& scene = r.GetRuntime().CreateScene("S");
        r.GetRuntime().SetActiveScene(scene);
        AddCamera(scene, "First", 0, 1 << 3, CameraClearFlags::SolidColor);
        AddCamera(scene, "Second", 1, 1 << 4, later);
        AddCube(scene, "Wall", 0, 3, Color::White(), 3);
        AddCube(scene, "Far", 6, 2, {0, 1, 0, 1}, 4);
        const Testing::Image img = r.Shoot();
        const Rgb centre = img.At(img.width / 2, img.height / 2);
        if (later == CameraClearFlags::Depth) EXPECT_TRUE(centre.g > 200 && centre.r < 50) << centre.r << " " << centre.g;
        else EXPECT_GT(centre.r, 200) << "a camera that clears nothing tests against the earlier depth";
    }
}

}  // namespace
