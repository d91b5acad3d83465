/*
 * Checks the camera's post-processing on frames read back. The same scene is rendered with the
 * switch on and off, and the graded pixels are compared with ApplyGrade run on the CPU over the
 * plain ones, so the scene's own shading needs no expected values. Tests that look at the
 * vignette's pixels force it on through DrawVignette, because the default depends on the
 * rasteriser. That default has tests of its own, for the decision and for the frame it gives.
 */
#include "Offscreen.h"

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SoftwareRasteriser.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/skinning/Mesh.h"
#include "engine/render/skinning/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Reaches the cameras among the live components, so it must be called after the scene is loaded
// and before Shoot renders it.
void SwitchPostProcessing(Runtime& runtime, bool on) {
    for (Component* c : runtime.LiveComponents())
        if (auto* camera = dynamic_cast<Camera*>(c)) camera->RenderPostProcessing = on;
}

// Computes the pixel a graded frame should show from the plain frame's pixel. The grade works on
// 0..1, so a plain green of 153 goes in as 0.6, and a filter of 0.5 alone brings it to 0.3, or
// 76.5 on the way back. The result is not rounded, one reason why the callers compare with a
// tolerance. uv runs from 0 to 1 from the bottom left and places the pixel in the vignette.
Vector3 Expected(const PostProcessGrade& g, Rgb plain, Vector2 uv) {
    return ApplyGrade(g, Vector3(plain.r, plain.g, plain.b) / 255.0f, uv) * 255.0f;
}

// A grey camera with a strong look and a vignette of the given colour, and a
// white overlay box at the top left.
std::string PostScene(const char* vignetteColor) {
    // The colour is pasted into the JSON as it stands, so it must be a whole array such as [0, 0,
    // 0, 1].
    return std::string(R"({"name": "Post", "objects": [
    {"name": "Camera", "components": [
      {"type": "Camera", "fields": {"ClearFlags": "SolidColor", "BackgroundColor": [0.6, 0.6, 0.6, 1], "RenderPostProcessing": true}},
      {"type": "PostProcessEffects", "fields": {"Saturation": 1, "Contrast": 1, "ColorFilter": [1, 0.5, 1, 1],
                                                "VignetteIntensity": 1, "VignetteColor": )") +
           vignetteColor + R"(}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Box", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
        "pivot": [0, 1], "sizeDelta": [100, 100]}}, {"type": "Image"}]}]}]})";
}

// The vignette drawn whatever the rasteriser (tests that check its pixels).
void DrawVignette(SdlBackendOptions& o) { o.vignette = 1; }

// Both frames use the same options and differ only in the camera's switch, so the forced vignette
// must also vanish when post-processing is off. The corner probed is the bottom right one, away
// from the overlay box.
TEST(PostProcessing, CameraImageIsGradedAndVignettedOnlyWhileSwitchedOn) {
    Testing::Image on, off;
    for (bool post : {true, false}) {
        OffscreenRender r(2, DrawVignette);
        r.GetRuntime().LoadSceneFromJson(PostScene("[0, 0, 0, 1]"), "<post>", LoadSceneMode::Single);
        // The JSON switches post-processing on, so only the plain pass has to change it.
        if (!post) SwitchPostProcessing(r.GetRuntime(), false);
        (post ? on : off) = r.Shoot();
    }
    // Shoot returns an image without pixels when the PNG cannot be read, and At would then index
    // an empty vector. The size also has to be 720 wide for the fixed pixel positions below.
    ASSERT_EQ(on.width, 720);
    ASSERT_EQ(off.width, 720);
    const Rgb plain = off.At(360, 640), graded = on.At(360, 640);
    // The background is 0.6 * 255 = 153 in each channel; the filter of 1, 0.5, 1 leaves red there
    // and takes green to 76.5.
    EXPECT_NEAR(plain.g, 153, 3);
    EXPECT_NEAR(graded.r, 153, 3) << "the centre keeps its red";
    EXPECT_NEAR(graded.g, 77, 3) << "the filter halves green";
    EXPECT_LT(on.At(2, 640).r, 153) << "the edges darken";
    EXPECT_LT(on.At(719, 2).r, 20) << "the corners take the vignette colour";
    EXPECT_NEAR(off.At(719, 2).r, 153, 3);
    // The overlay UI is drawn after the vignette, ungraded.
    const Rgb box = on.At(50, 1230);
    // The box is white, so with the filter applied its green would be about 128 instead.
    EXPECT_GT(box.g, 240);
}

// The vignette follows its formula from the middle to the corners: in the
// untouched middle, where it starts (r2 = 0.3), between, at an edge's middle
// and at a corner; for black (it only darkens) and for a colour it mixes in.
TEST(PostProcessing, VignetteMixesTowardsItsColourByItsFormula) {
    // One plain frame serves both colours, since the vignette colour has no effect while
    // post-processing is off.
    Testing::Image off;
    {
        OffscreenRender r;
        r.GetRuntime().LoadSceneFromJson(PostScene("[0, 0, 0, 1]"), "<post>", LoadSceneMode::Single);
        SwitchPostProcessing(r.GetRuntime(), false);
        off = r.Shoot();
    }
    ASSERT_EQ(off.width, 720);
    for (const Color color : {Color{0, 0, 0, 1}, Color{0.2f, 0.9f, 0.4f, 1}}) {
        // The colour reaches the scene as text and the expected grade as a value, from the same
        // variable, so the two cannot drift apart.
        const std::string json = "[" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " +
                                 std::to_string(color.b) + ", 1]";
        OffscreenRender r(2, DrawVignette);
        r.GetRuntime().LoadSceneFromJson(PostScene(json.c_str()), "<post>", LoadSceneMode::Single);
        const Testing::Image on = r.Shoot();
        ASSERT_EQ(on.width, 720);
        // Repeats the saturation, contrast, filter and intensity written in PostScene; a change to
        // one needs the same change to the other.
        const PostProcessGrade grade = MakeGrade({1, 1, {1, 0.5f, 1, 1}, 1, color});
        for (Vector2 uv : {Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.76f}, Vector2{0.8f, 0.5f}, Vector2{0.72f, 0.3f},
                           Vector2{0.15f, 0.8f}, Vector2{1.0f, 0.5f}, Vector2{0.5f, 0.0f}, Vector2{0.9f, 0.92f},
                           Vector2{0.0f, 1.0f}}) {
            // A uv of 1 would give column 720 or row 1280, one past the last, hence the limits.
            // For example {0.5, 0.76} reads x 360, y 972.
            const int x = std::min(719, int(uv.x * 720)), y = std::min(1279, int(uv.y * 1280));
            // Of the points listed only {0, 1} falls here, at x 0, y 1279.
            if (x < 100 && y > 1180) continue;  // under the overlay box
            const Vector3 want = Expected(grade, off.At(x, y), uv);
            const Rgb got = on.At(x, y);
            EXPECT_NEAR(got.r, want.r, 3) << json << " at " << uv.x << ", " << uv.y;
            EXPECT_NEAR(got.g, want.g, 3) << json << " at " << uv.x << ", " << uv.y;
            EXPECT_NEAR(got.b, want.b, 3) << json << " at " << uv.x << ", " << uv.y;
        }
    }
}

// Where the vignette ring is drawn: the option, else $STACKSLICE_VIGNETTE,
// else everywhere but on a software rasteriser.
TEST(VignetteWanted, OptionThenEnvironmentThenRasteriser) {
    const char* saved = std::getenv("STACKSLICE_VIGNETTE");
    // A copy, because the setenv calls below may invalidate the pointer from getenv. After this,
    // saved only tells whether the variable was set.
    const std::string keep = saved ? saved : "";
    struct Case {
        // -1 leaves the choice to the environment, while 0 and 1 settle it: {1, "0", true, true}
        // draws the ring against both the variable and the software rasteriser. {-1, "1", true,
        // true} shows the variable overruling the rasteriser in turn.
        int option;
        const char* env;  // null: unset
        bool software, drawn;
    } cases[] = {
        {-1, nullptr, false, true}, {-1, nullptr, true, false}, {-1, "", true, false},
        {-1, "1", true, true},      {-1, "0", false, false},    {1, "0", true, true},
        {0, "1", false, false},     {0, nullptr, false, false},
    };
    for (const Case& c : cases) {
        // The 1 overwrites what the previous case left behind; a null needs unsetenv, since setenv
        // cannot express an unset variable.
        if (c.env) setenv("STACKSLICE_VIGNETTE", c.env, 1);
        else unsetenv("STACKSLICE_VIGNETTE");
        EXPECT_EQ(VignetteWanted(c.option, c.software), c.drawn)
            << "option " << c.option << ", env " << (c.env ? c.env : "unset") << ", software " << c.software;
    }
    // Puts the environment back for whatever runs later in this process. The loop uses EXPECT,
    // which does not return on failure, so this point is reached even when a case fails.
    if (saved) setenv("STACKSLICE_VIGNETTE", keep.c_str(), 1);
    else unsetenv("STACKSLICE_VIGNETTE");
    // The names are matched inside longer renderer strings, as the SwiftShader one wrapped in an
    // ANGLE description shows.
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe",
                             "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)"})
        EXPECT_TRUE(IsSoftwareRasteriser(name)) << name;
    for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "WebKit WebGL", ""})
        EXPECT_FALSE(IsSoftwareRasteriser(name)) << name;
}

// By default a software rasteriser (the offscreen context here) grades the
// image but leaves the ring out, and the window backend's line says so.
TEST(PostProcessing, SoftwareRasteriserGradesWithoutTheVignetteByDefault) {
    // Declared outside the block because the backend they are read from is destroyed at its end.
    Testing::Image shot;
    bool software = false, drawn = true;
    std::string description;
    {
        // A value set outside would decide in place of the rasteriser, so it goes before the
        // backend is created.
        unsetenv("STACKSLICE_VIGNETTE");  // each test runs in a process of its own
        OffscreenRender r;
        r.GetRuntime().LoadSceneFromJson(PostScene("[0, 0, 0, 1]"), "<post>", LoadSceneMode::Single);
        shot = r.Shoot();
        description = r.Backend().GlDescription();
        software = IsSoftwareRasteriser(description);
        drawn = r.Backend().DrawsVignette();
    }
    ASSERT_EQ(shot.width, 720);
    EXPECT_NEAR(shot.At(360, 640).g, 77, 3) << "graded";
    // The outcome depends on the machine: with a hardware rasteriser the ring is drawn by default,
    // and the checks below do not apply.
    if (!software) {
        EXPECT_TRUE(drawn) << description;
        return;
    }
    EXPECT_FALSE(drawn);
    EXPECT_NE(description.find("no vignette on a software rasteriser"), std::string::npos) << description;
    // The filter keeps red at 153, so a darker red here could only come from the ring.
    EXPECT_NEAR(shot.At(719, 2).r, 153, 3) << "the corner is not darkened";
    EXPECT_NEAR(shot.At(719, 2).g, 77, 3) << "but graded";
}

// One thing of every kind the camera draws, each in its own place on an
// orthographic view (x -1.125..1.125, y -2..2) over the sky, and an overlay
// image. The camera's grade mixes the channels (so grading a texture's
// tint is not grading its texels) and has no vignette: every pixel of the
// graded frame is the grade of the plain frame's, once.
const char* kKinds = R"({"name": "Kinds", "objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [
      {"type": "Camera", "fields": {"ClearFlags": "Skybox", "Orthographic": true, "OrthographicSize": 2,
                                    "RenderPostProcessing": true}},
      {"type": "PostProcessEffects", "fields": {"Saturation": 0.4, "Contrast": 1.2, "ColorFilter": [1, 0.5, 1, 1],
                                                "VignetteIntensity": 0}}]},
    {"name": "Cube", "position": [-0.6, 1.3, 0], "scale": [0.6, 0.6, 0.6], "components": [
      {"type": "MeshRenderer", "fields": {"Mesh": "Cube", "Unlit": true, "Color": [0.8, 0.8, 0.2, 1]}}]},
    {"name": "Glass", "position": [0.6, 1.3, 0], "scale": [0.6, 0.6, 0.6], "components": [
      {"type": "MeshRenderer", "fields": {"Mesh": "Quad", "Unlit": true, "Color": [0.2, 0.4, 1, 0.5]}}]},
    {"name": "Sparks", "position": [0.6, 0.4, 0], "components": [{"type": "ParticleSystem", "fields": {
      "PlayOnAwake": false, "StartSpeed": 0, "StartSize": 0.6, "StartLifetime": 10, "StartColor": [1, 0.8, 0.4, 1]}}]},
    {"name": "Overlay", "components": [{"type": "Canvas"}], "children": [
      {"name": "Box", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "sizeDelta": [100, 100]}}, {"type": "Image", "fields": {"color": [0.9, 0.6, 0.3, 1]}}]}]}]})";

// Adds the objects that are built in code rather than in the JSON. Their places must agree with
// the probes of the test below, which read one pixel inside each. It returns void because
// ASSERT_TRUE can only be used in such a function.
void AddTheOtherKinds(Scene& scene) {
    // A sprite of a texture: graded per pixel.
    Texture2D& texture = Texture2D::New(2, 2);
    texture.Fill({200, 180, 50, 255});
    texture.Apply();
    auto& sprite = scene.CreateObject("Sprite");
    sprite.GetTransform().SetPosition({-0.6f, 0.4f, 0});
    // Two texels at 3 per unit make a sprite 0.67 units wide, centred on its object, so it covers
    // about x -0.93..-0.27 and y 0.07..0.73.
    sprite.AddComponent<SpriteRenderer>().SetSprite(&Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 3));
    // A skinned quad on one bone.
    Mesh& mesh = Mesh::Create("Quad");
    mesh.Vertices = {{-0.25f, 0, 0}, {0.25f, 0, 0}, {-0.25f, 0.5f, 0}, {0.25f, 0.5f, 0}};
    mesh.Triangles = {0, 2, 1, 1, 2, 3};
    // Each vertex hangs on bone 0 with weight 1, and the bind pose is at the origin, so the quad
    // simply moves with the bone: y 0..0.5 becomes -0.85..-0.35, around the probe at -0.6.
    mesh.BoneWeights = {{{0}, {1}}, {{0}, {1}}, {{0}, {1}}, {{0}, {1}}};
    mesh.BindPoses = {{{0, 0, 0}}};
    ASSERT_TRUE(mesh.Prepare());
    auto& bone = scene.CreateObject("Bone");
    bone.GetTransform().SetPosition({-0.6f, -0.85f, 0});
    auto& skinned = scene.CreateObject("Skinned").AddComponent<SkinnedMeshRenderer>();
    skinned.SharedMesh = &mesh;
    skinned.Unlit = true;
    skinned.Color = {0.3f, 0.9f, 0.6f, 1};
    // The position in this list is the index used by the bone weights and bind poses.
    skinned.SetBones({Ref<SceneObject>(&bone)});
    // World-space canvases: a plain image, and one with a sprite (per pixel).
    auto worldImage = [&](const char* name, Vector3 at, Color color, const char* spriteName) {
        auto& root = scene.CreateObject(name);
        root.GetTransform().SetPosition(at);
        root.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
        // No RectTransform is added to the root here: it is there once the Canvas is, so the
        // Canvas has to come first.
        root.GetComponent<RectTransform>()->sizeDelta = {0.5f, 0.5f};
        auto& child = scene.CreateObject("Image", &root.GetTransform());
        child.AddComponent<RectTransform>().StretchToParent();
        // Qualified because Testing::Image, the picture read back, is visible under the same short
        // name.
        auto& image = child.AddComponent<Engine::Image>();
        image.color = color;
        image.sprite = spriteName;
    };
    worldImage("Panel", {0.6f, -0.6f, 0}, {0.9f, 0.6f, 0.3f, 1}, "");
    worldImage("Picture", {0.6f, -1.4f, 0}, {1, 1, 1, 1}, "checker");
}

TEST(PostProcessing, EveryKindOfDrawIsGradedOnceAndTheOverlayNot) {
    Testing::Image on, off;
    for (bool post : {true, false}) {
        // The default options will do, as this scene has a vignette intensity of 0.
        OffscreenRender r;
        Scene& scene = r.GetRuntime().LoadSceneFromJson(kKinds, "<kinds>", LoadSceneMode::Single);
        AddTheOtherKinds(scene);
        // The system does not play on awake, so this is its only particle. It has no speed and
        // lives 10 seconds, while the shot comes after two steps of 1/30 second, so it still sits
        // at its object's place.
        scene.Find("Sparks")->GetComponent<ParticleSystem>()->Emit(1);
        if (!post) SwitchPostProcessing(r.GetRuntime(), false);
        (post ? on : off) = r.Shoot();
    }
    ASSERT_EQ(on.width, 720);
    ASSERT_EQ(off.width, 720);
    // An orthographic size of 2 shows y -2..2 over 1280 pixels, and x reaches 2 * 720 / 1280 =
    // 1.125 to each side. The sky probe (0, 1.9) lands at x 360 and y about 1248.
    auto px = [](float x, float y) { return Vector2Int(int((x + 1.125f) / 2.25f * 720), int((y + 2) / 4 * 1280)); };
    const PostProcessGrade grade = MakeGrade({0.4f, 1.2f, {1, 0.5f, 1, 1}, 0, {0, 0, 0, 1}});
    struct Probe {
        const char* what;
        float x, y;
    } probes[] = {
        {"sky", 0, 1.9f},          {"opaque mesh", -0.6f, 1.3f},    {"blended mesh", 0.6f, 1.3f},
        {"textured sprite", -0.6f, 0.4f}, {"particle", 0.6f, 0.4f}, {"skinned mesh", -0.6f, -0.6f},
        {"world-space image", 0.6f, -0.6f}, {"world-space sprite", 0.75f, -1.4f},
    };
    for (const Probe& p : probes) {
        const Vector2Int at = px(p.x, p.y);
        const Rgb plain = off.At(at.x, at.y), got = on.At(at.x, at.y);
        // The filter acts on green, and a green close to 0 would hardly change, so graded and
        // plain pixels could not be told apart.
        ASSERT_GT(plain.g, 40) << p.what << ": the probe needs some green to tell";
        // Without a vignette the position does not matter, so the centre stands for each probe.
        const Vector3 want = Expected(grade, plain, {0.5f, 0.5f});
        EXPECT_NEAR(got.r, want.r, 3) << p.what;
        EXPECT_NEAR(got.g, want.g, 3) << p.what;
        EXPECT_NEAR(got.b, want.b, 3) << p.what;
    }
    EXPECT_NEAR(on.At(50, 50).g, off.At(50, 50).g, 2) << "the overlay canvas is not graded";
    // 0.6 * 255 = 153 is the box's own green, which shows that the pixel compared above lies on
    // the box.
    EXPECT_NEAR(off.At(50, 50).g, 153, 3);
}

}  // namespace
