// Meshes scaled to nothing or mirrored, drawn offscreen: a cube squashed to
// zero height draws nothing (no dark plate), a flat quad squashed along its
// normal keeps its light, and a mirrored cube is lit like the plain one.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "tests/engine/backend/sdl/Offscreen.h"

namespace {

using namespace Engine;
using Testing::Image;
using Testing::OffscreenRender;
using Testing::Rgb;

Rgb Pixel(const Image& img, const Vector3& world) {
    const Vector3 s = Camera::Main()->WorldToScreenPoint(world, float(img.width), float(img.height));
    return img.At(int(s.x), int(s.y));
}

TEST(GlRenderer, ZeroAndNegativeScales) {
    OffscreenRender r;
    Scene& scene = r.GetRuntime().LoadSceneFromJson(R"({"name": "Scales", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -8], "rotation": [20, 0, 0], "components": [
            {"type": "Camera", "fields": {"ClearFlags": "SolidColor", "BackgroundColor": [0, 0.4, 0]}}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
        {"name": "Flat", "position": [-2, 1, 0], "scale": [1.5, 0, 1.5], "components": [{"type": "MeshRenderer", "fields": {"Color": [1, 1, 1]}}]},
        {"name": "Plain", "position": [0, 1, 0], "scale": [1.5, 1.5, 1.5], "components": [{"type": "MeshRenderer", "fields": {"Color": [1, 1, 1]}}]},
        {"name": "Mirrored", "position": [2, 1, 0], "scale": [-1.5, 1.5, -1.5], "components": [{"type": "MeshRenderer", "fields": {"Color": [1, 1, 1]}}]},
        {"name": "Card", "position": [0, 3, -1], "scale": [1, 1, 0], "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Quad", "Color": [1, 1, 1]}}]}]})",
                                                    "<scales>", LoadSceneMode::Single);
    ASSERT_NE(scene.Find("Flat"), nullptr);
    const Image img = r.Shoot();
    // The squashed cube: the background shows where it stands, no plate.
    for (const Vector3& p : {Vector3(-2, 1, 0), Vector3(-2.5f, 1, -0.5f), Vector3(-1.5f, 1, 0.5f)}) {
        const Rgb c = Pixel(img, p);
        EXPECT_LT(c.r, 20) << "something drawn at the zero-height cube";
        EXPECT_NEAR(c.g, 102, 4);
    }
    // The plain and the mirrored cube's front faces: the same light.
    const Rgb plain = Pixel(img, {0, 1, -0.75f}), mirrored = Pixel(img, {2, 1, -0.75f});
    EXPECT_GT(plain.r, 150);
    EXPECT_NEAR(mirrored.r, plain.r, 6);
    EXPECT_NEAR(mirrored.g, plain.g, 6);
    // The quad flattened along its own normal still faces the light: lit, not ambient only.
    const Rgb card = Pixel(img, {0, 3, -1});
    EXPECT_GT(card.r, 150);
}

}  // namespace

