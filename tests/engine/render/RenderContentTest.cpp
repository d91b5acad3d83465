// Render components and materials as content files describe them.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"

namespace {

using namespace Engine;

// Follows render components from JSON to the lists the renderer works from, then checks that
// disabling and destroying them takes them out again.
TEST(RenderContent, SceneFileBuildsRenderComponents) {
    Testing::World world;
    // The scene below refers to both materials by name, so they are loaded ahead of it. Colours
    // may be hex text or number arrays; leaving out alpha gives 1, as the checks on TopColor and
    // on Plain's colour show.
    world.LoadAssetJson(R"({"type": "Material", "name": "Sky", "fields": {"Shader": "GradientSky", "ThreeColors": true,
                           "TopColor": "#0000FF", "BottomColor": [1, 0, 0]}})");
    world.LoadAssetJson(R"({"type": "Material", "name": "Flat", "fields": {"Shader": "Unlit", "Color": [0, 1, 0, 0.5]}})");
    Scene& scene = world.LoadSceneJson(R"({"name": "S", "objects": [
        {"name": "Cam", "components": [{"type": "Camera", "fields": {"Orthographic": true, "ClearFlags": "SolidColor",
                                                                     "CullingMask": 5, "Depth": 2}}]},
        {"name": "Box", "layer": 2, "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Quad", "Material": {"asset": "Flat"}}}]},
        {"name": "Plain", "components": [{"type": "MeshRenderer", "fields": {"Color": [1, 0, 0], "Unlit": true}}]},
        {"name": "Sprite", "components": [{"type": "SpriteRenderer", "fields": {"Size": [2, 3], "SortingOrder": 4}}]},
        {"name": "Look", "components": [{"type": "RenderSettings", "fields": {"Skybox": {"asset": "Sky"}, "AmbientColor": [0.1, 0.2, 0.3]}}]}
    ]})");
    auto* cam = scene.Find("Cam")->GetComponent<Camera>();
    EXPECT_TRUE(cam->Orthographic);
    EXPECT_EQ(cam->ClearFlags, CameraClearFlags::SolidColor);
    // A mask of 5 is binary 101, which selects layers 0 and 2 but not 1.
    EXPECT_TRUE(cam->SeesLayer(2));
    EXPECT_FALSE(cam->SeesLayer(1));
    auto* box = scene.Find("Box")->GetComponent<MeshRenderer>();
    EXPECT_EQ(box->Mesh, BuiltinMesh::Quad);
    // Box sets neither shader nor colour itself, so both effective values come from the Flat
    // material, including its alpha of 0.5.
    EXPECT_EQ(box->EffectiveShader(), MaterialShader::Unlit);
    EXPECT_EQ(box->EffectiveColor(), (Color{0, 1, 0, 0.5f}));
    auto* plain = scene.Find("Plain")->GetComponent<MeshRenderer>();
    // Plain has no material, so its own Unlit and Color fields decide.
    EXPECT_EQ(plain->EffectiveShader(), MaterialShader::Unlit);
    EXPECT_EQ(plain->EffectiveColor(), (Color{1, 0, 0, 1}));
    auto* settings = RenderSettings::Find(scene);
    ASSERT_NE(settings, nullptr);
    // With settings already in the scene, For must return those rather than add a second set.
    EXPECT_EQ(&RenderSettings::For(scene), settings);
    ASSERT_TRUE(settings->Skybox);
    EXPECT_TRUE(settings->Skybox->ThreeColors);
    EXPECT_EQ(settings->Skybox->TopColor, (Color{0, 0, 1, 1}));
    // Everything enabled joined the render world.
    auto& rw = RenderWorld::Current();
    EXPECT_EQ(rw.cameras.size(), 1u);
    EXPECT_EQ(rw.meshes.size(), 2u);
    EXPECT_EQ(rw.sprites.size(), 1u);
    // Disabling or destroying leaves it.
    box->SetEnabled(false);
    // This destroys the whole object, and its sprite renderer must leave the list with it. The
    // reference taken above is to the live render world, so the counts below show the change
    // without fetching it again.
    DestroyImmediate(scene.Find("Sprite"));
    EXPECT_EQ(rw.meshes.size(), 1u);
    EXPECT_TRUE(rw.sprites.empty());
    // Running frames after the removals checks that updating what is left reports no error.
    world.Step(2);
    EXPECT_TRUE(world.Errors().empty());
}

TEST(RenderContent, BadValuesNameTheFieldAndTheChoices) {
    Testing::World world;
    try {
        world.LoadSceneJson(R"({"name": "S", "objects": [
            {"name": "Box", "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Sphere"}}]}]})");
        // Reached only when loading did not throw, so a value wrongly accepted cannot pass
        // unnoticed.
        FAIL() << "a mesh that is not built in was accepted";
    } catch (const ContentError& e) {
        // The pointer leads through the array positions to the exact field: first object, first
        // component, Mesh.
        EXPECT_EQ(e.Pointer(), "/objects/0/components/0/fields/Mesh");
        EXPECT_NE(std::string(e.what()).find("Cube, Plane, Quad"), std::string::npos) << e.what();
    }
}

TEST(RenderContent, SettingsAndSkyFromCode) {
    Testing::World world;
    Scene& scene = world.DefaultScene();
    EXPECT_EQ(RenderSettings::Find(scene), nullptr);
    // Find only looks and gives null for a scene without settings, whereas For creates them on
    // first use and returns the same ones afterwards.
    RenderSettings& s = RenderSettings::For(scene);
    EXPECT_EQ(&RenderSettings::For(scene), &s);  // one per scene
    s.Skybox = &Material::CreateSky("Dusk", {0.2f, 0.1f, 0.4f, 1}, {1, 0.5f, 0.3f, 1}, {0.1f, 0.1f, 0.1f, 1});
    EXPECT_EQ(s.Skybox->Shader, MaterialShader::GradientSky);
    EXPECT_TRUE(s.Skybox->ThreeColors);
    // A material made in code is listed among the assets just like a loaded one, and exactly one
    // was made.
    EXPECT_EQ(Assets::FindObjectsOfTypeAll<Material>().size(), 1u);
}

// The settings sit three levels down below an inactive object, so a search that looked only at
// root objects or skipped inactive branches would miss them.
TEST(RenderContent, SettingsAreFoundDeepInTheTreeActiveOrNot) {
    Testing::World world;
    Scene& scene = world.LoadSceneJson(R"({"name": "S", "objects": [
        {"name": "A", "children": [{"name": "B"}]},
        {"name": "C", "active": false, "children": [{"name": "D", "children": [
            {"name": "Look", "components": [{"type": "RenderSettings"}]}]}]}]})");
    RenderSettings* found = RenderSettings::Find(scene);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetSceneObject().Name(), "Look");
}

TEST(DebugDraw, LinesLastTheirFrameOrTheirSeconds) {
    // A fixed step of 0.1 seconds makes the lifetimes below countable in frames.
    Testing::World world({.step = 0.1});
    world.Step();
    auto& lines = RenderWorld::Current().debugLines;
    DebugDraw::Line({0, 0, 0}, {1, 0, 0}, Color::White());
    DebugDraw::Line({0, 0, 0}, {0, 1, 0}, Color::White(), 0.25f);
    DebugDraw::Box({0, 0, 0}, {1, 1, 1});
    // One line without a duration, one lasting 0.25 seconds, and the box's twelve: 1 + 1 + 12.
    EXPECT_EQ(lines.size(), 14u);  // a box has twelve edges
    world.Step();                  // drawn this frame, then dropped; 0.15 s left
    EXPECT_EQ(lines.size(), 1u);
    world.Step();
    // The remaining time goes from 0.15 to 0.05 and then below zero, so the timed line is gone
    // after its third step.
    world.Step();
    EXPECT_TRUE(lines.empty());
    // Drawing was hidden all along, yet the lines above were stored and aged: visibility does not
    // decide whether they are recorded.
    EXPECT_FALSE(DebugDraw::Visible());
    DebugDraw::SetVisible(true);
    EXPECT_TRUE(DebugDraw::Visible());
}

}  // namespace
