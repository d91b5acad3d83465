#include "Offscreen.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// A grey camera with a strong look, and a white overlay box at the top left.
const char* kScene = R"({"name": "Post", "objects": [
    {"name": "Camera", "components": [
      {"type": "Camera", "fields": {"ClearFlags": "SolidColor", "BackgroundColor": [0.6, 0.6, 0.6, 1], "RenderPostProcessing": true}},
      {"type": "PostProcessEffects", "fields": {"Saturation": 1, "Contrast": 1, "ColorFilter": [1, 0.5, 1, 1],
                                                "VignetteIntensity": 1, "VignetteColor": [0, 0, 0, 1]}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Box", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
        "pivot": [0, 1], "sizeDelta": [100, 100]}}, {"type": "Image"}]}]}]})";

TEST(PostProcessing, CameraImageIsGradedAndVignettedOnlyWhileSwitchedOn) {
    Testing::Image on, off;
    for (bool post : {true, false}) {
        OffscreenRender r;
        r.GetRuntime().LoadSceneFromJson(kScene, "<post>", LoadSceneMode::Single);
        if (!post)
            for (Component* c : r.GetRuntime().LiveComponents())
                if (auto* camera = dynamic_cast<Camera*>(c)) camera->RenderPostProcessing = false;
        (post ? on : off) = r.Shoot();
    }
    ASSERT_EQ(on.width, 720);
    ASSERT_EQ(off.width, 720);
    const Rgb plain = off.At(360, 640), graded = on.At(360, 640);
    EXPECT_NEAR(plain.g, 153, 3);
    EXPECT_NEAR(graded.r, 153, 3) << "the centre keeps its red";
    EXPECT_NEAR(graded.g, 77, 3) << "the filter halves green";
    EXPECT_LT(on.At(2, 640).r, 153) << "the edges darken";
    EXPECT_LT(on.At(719, 2).r, 20) << "the corners take the vignette colour";
    EXPECT_NEAR(off.At(719, 2).r, 153, 3);
    // The overlay UI is drawn after the pass, ungraded.
    const Rgb box = on.At(50, 1230);
    EXPECT_GT(box.g, 240);
}

}  // namespace
