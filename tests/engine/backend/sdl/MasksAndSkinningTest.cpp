#include "Offscreen.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/skinning/Mesh.h"
#include "engine/render/skinning/SkinnedMeshRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Scene.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// A camera looking along +z at the origin, 4 units high, clearing to black.
void OrthographicCamera(Scene& scene) {
    auto& cam = scene.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 2;
    camera.ClearFlags = CameraClearFlags::SolidColor;
    camera.BackgroundColor = Color::Black();
}

// The window and the CPU frame of one scene: a mask over the right half
// (x 0..2, y -1..1), a green sprite inside it, a yellow one outside it, and a red
// strip skinned to two bones with the upper one bent a quarter turn.
TEST(GlRenderer, MasksUseTheStencilAndMeshesSkinOnTheGpuLikeTheCpuFrame) {
    OffscreenRender r;
    Runtime& runtime = r.GetRuntime();
    Scene& scene = runtime.CreateScene("S");
    runtime.SetActiveScene(scene);
    OrthographicCamera(scene);

    Texture2D& solid = Texture2D::New(2, 2);
    solid.Fill({255, 255, 255, 255});
    solid.Apply();
    auto& maskObject = scene.CreateObject("Mask");
    maskObject.GetTransform().SetPosition({1, 0, 0});
    maskObject.AddComponent<SpriteMask>().SetSprite(&Sprite::Create(solid, {0, 0, 2, 2}, {0.5f, 0.5f}, 1));
    auto sprite = [&](const char* name, Color c, SpriteMaskInteraction mi, int order) {
        auto& s = scene.CreateObject(name).AddComponent<SpriteRenderer>();
        s.Size = {4, 4};
        s.Color = c;
        s.MaskInteraction = mi;
        s.SetSortingOrder(order);
    };
    sprite("Inside", {0, 1, 0, 1}, SpriteMaskInteraction::VisibleInsideMask, 0);
    sprite("Outside", {1, 1, 0, 1}, SpriteMaskInteraction::VisibleOutsideMask, 1);

    Mesh& mesh = Mesh::Create("Strip");
    mesh.Vertices = {{-0.25f, 0, 0}, {0.25f, 0, 0}, {-0.25f, 1, 0}, {0.25f, 1, 0}, {-0.25f, 2, 0}, {0.25f, 2, 0}};
    mesh.Triangles = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
    mesh.BoneWeights = {{{0}, {1}}, {{0}, {1}}, {{0, 1}, {1, 1}}, {{0, 1}, {1, 1}}, {{1}, {1}}, {{1}, {1}}};
    mesh.BindPoses = {{{0, 0, 0}}, {{0, 1, 0}}};
    ASSERT_TRUE(mesh.Prepare());
    auto& lower = scene.CreateObject("Lower");
    lower.GetTransform().SetPosition({-0.5f, -1.8f, -1});
    auto& upper = scene.CreateObject("Upper", &lower.GetTransform());
    upper.GetTransform().SetLocalPosition({0, 1, 0});
    upper.GetTransform().SetLocalRotation(EulerDegrees({0, 0, -90}));
    auto& body = scene.CreateObject("Body").AddComponent<SkinnedMeshRenderer>();
    body.SharedMesh = &mesh;
    body.Unlit = true;
    body.Color = {1, 0, 0, 1};
    body.SetBones({Ref<SceneObject>(&lower), Ref<SceneObject>(&upper)});

    const Testing::Image gl = r.Shoot();
    ASSERT_EQ(gl.width, 720);
    Texture2D& cpu = SoftwareRenderer::RenderFrame(gl.width, gl.height);
    // Pixels by world point (x -1.125..1.125, y -2..2).
    auto px = [&](float x, float y) { return Vector2Int(int((x + 1.125f) / 2.25f * 720), int((y + 2) / 4 * 1280)); };
    struct Probe {
        float x, y;
        Rgb want;
    } probes[] = {
        {0.6f, 0.5f, {0, 255, 0}},     // inside the mask (x 0..2, y -1..1)
        {-0.6f, 0.5f, {255, 255, 0}},  // outside it
        {0.6f, 1.5f, {255, 255, 0}},
        {0.6f, -0.5f, {0, 255, 0}},
        {-0.5f, -1.5f, {255, 0, 0}},  // the lower half of the strip, upright
        {0.2f, -0.8f, {255, 0, 0}},   // the upper half, bent right along y -0.8
        {-0.5f, -0.3f, {255, 255, 0}}, // where the upper half would stand unbent
    };
    for (const Probe& p : probes) {
        const Vector2Int at = px(p.x, p.y);
        const Rgb g = gl.At(at.x, at.y);
        const Color32 c = cpu.Pixel(at.x, at.y);
        EXPECT_NEAR(g.r, p.want.r, 8) << p.x << ", " << p.y;
        EXPECT_NEAR(g.g, p.want.g, 8) << p.x << ", " << p.y;
        EXPECT_NEAR(g.b, p.want.b, 8) << p.x << ", " << p.y;
        EXPECT_EQ(int(c.r), p.want.r) << "cpu " << p.x << ", " << p.y;
        EXPECT_EQ(int(c.g), p.want.g) << "cpu " << p.x << ", " << p.y;
    }
    // Over the whole frame the two agree but for edge pixels.
    int differ = 0;
    for (int y = 0; y < gl.height; y += 4)
        for (int x = 0; x < gl.width; x += 4) {
            const Rgb g = gl.At(x, y);
            const Color32 c = cpu.Pixel(x, y);
            if (std::abs(g.r - c.r) > 8 || std::abs(g.g - c.g) > 8 || std::abs(g.b - c.b) > 8) ++differ;
        }
    EXPECT_LT(differ, 300) << "of " << (gl.width / 4) * (gl.height / 4);
}

// Skinned meshes share the built-in meshes' lighting: a lit skinned square
// beside a lit quad of the same colour, both facing the camera and a light
// from above left, shows the same lit colour (not the ambient one alone).
TEST(GlRenderer, LitSkinnedMeshesTakeTheLightOfLitMeshes) {
    OffscreenRender r;
    Scene& scene = r.GetRuntime().LoadSceneFromJson(R"({"name": "Lit", "objects": [
        {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {
            "Orthographic": true, "OrthographicSize": 2, "ClearFlags": "SolidColor", "BackgroundColor": [0, 0, 0]}}]},
        {"name": "Sun", "rotation": [40, 30, 0], "components": [{"type": "Light"}]},
        {"name": "Card", "position": [-0.5, 0, 0], "components": [{"type": "MeshRenderer", "fields": {
            "Mesh": "Quad", "Color": [0.8, 0.6, 0.4]}}]}]})",
                                                    "<lit>", LoadSceneMode::Single);
    Mesh& mesh = Mesh::Create("Square");
    mesh.Vertices = {{0, -0.5f, 0}, {1, -0.5f, 0}, {0, 0.5f, 0}, {1, 0.5f, 0}};
    mesh.Normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh.Triangles = {0, 2, 1, 1, 2, 3};
    ASSERT_TRUE(mesh.Prepare());
    auto& body = scene.CreateObject("Body").AddComponent<SkinnedMeshRenderer>();
    body.SharedMesh = &mesh;
    body.Color = {0.8f, 0.6f, 0.4f, 1};

    const Testing::Image img = r.Shoot();
    // World x -1.125..1.125 over the width, y -2..2 over the height.
    auto at = [&](float x) { return img.At(int((x + 1.125f) / 2.25f * float(img.width)), img.height / 2); };
    const Rgb quad = at(-0.5f), skinned = at(0.5f);
    EXPECT_GT(quad.r, 0.8f * 255 * 0.55f) << "the quad shows the ambient colour alone";
    EXPECT_NEAR(skinned.r, quad.r, 3);
    EXPECT_NEAR(skinned.g, quad.g, 3);
    EXPECT_NEAR(skinned.b, quad.b, 3);
}

// A later camera marks its own masks over a stencil its clear zeroed, or
// that is cleared for it when it clears nothing: an earlier camera's mask
// (on a layer the later one does not see) never shows a sprite of the later
// camera that is visible inside masks only.
TEST(GlRenderer, AnEarlierCamerasMasksDoNotReachALaterCamera) {
    for (CameraClearFlags later : {CameraClearFlags::Nothing, CameraClearFlags::Depth}) {
        OffscreenRender r;
        Runtime& runtime = r.GetRuntime();
        Scene& scene = runtime.CreateScene("S");
        runtime.SetActiveScene(scene);
        auto camera = [&](const char* name, float depth, int layer, CameraClearFlags clear) {
            auto& o = scene.CreateObject(name);
            o.GetTransform().SetPosition({0, 0, -10});
            auto& c = o.AddComponent<Camera>();
            c.Orthographic = true;
            c.OrthographicSize = 2;
            c.ClearFlags = clear;
            c.BackgroundColor = Color::Black();
            c.CullingMask = 1 << layer;
            c.Depth = depth;
        };
        camera("First", 0, 3, CameraClearFlags::SolidColor);
        camera("Second", 1, 4, later);
        Texture2D& solid = Texture2D::New(2, 2);
        solid.Fill({255, 255, 255, 255});
        solid.Apply();
        auto& maskObject = scene.CreateObject("Mask");
        maskObject.SetLayer(3);
        maskObject.AddComponent<SpriteMask>().SetSprite(&Sprite::Create(solid, {0, 0, 2, 2}, {0.5f, 0.5f}, 1));
        auto& inside = scene.CreateObject("Inside");
        inside.SetLayer(4);
        auto& s = inside.AddComponent<SpriteRenderer>();
        s.Size = {4, 4};
        s.Color = {0, 1, 0, 1};
        s.MaskInteraction = SpriteMaskInteraction::VisibleInsideMask;

        const Testing::Image img = r.Shoot();
        const Rgb centre = img.At(img.width / 2, img.height / 2);
        EXPECT_LT(centre.g, 20) << "the first camera's mask let the second camera's sprite through, clear "
                                << int(later);
    }
}

// A sprite whose texture is transparent everywhere blends to nothing and is
// not drawn; once its texture is painted (a new version uploaded), it draws.
TEST(GlRenderer, ASpriteOfABlankTextureDrawsOnceItsTextureIsPainted) {
    OffscreenRender r(3);
    Runtime& runtime = r.GetRuntime();
    Scene& scene = runtime.CreateScene("S");
    runtime.SetActiveScene(scene);
    OrthographicCamera(scene);
    Texture2D& canvas = Texture2D::New(4, 4);
    canvas.Fill({0, 0, 0, 0});
    canvas.Apply();
    scene.CreateObject("Paint").AddComponent<SpriteRenderer>().SetSprite(
        &Sprite::Create(canvas, {0, 0, 4, 4}, {0.5f, 0.5f}, 2));

    runtime.Run(1);
    const int blankCalls = r.Backend().GetRenderer().DrawCalls();
    canvas.Fill({255, 0, 255, 255});
    canvas.Apply();
    const Testing::Image img = r.Shoot();
    EXPECT_EQ(r.Backend().GetRenderer().DrawCalls(), blankCalls + 1) << "the blank sprite was drawn, or the painted one not";
    const Rgb centre = img.At(img.width / 2, img.height / 2);
    EXPECT_GT(centre.r, 240);
    EXPECT_LT(centre.g, 20);
}

}  // namespace
