// The gallery scene of the real content folder, drawn offscreen by the window
// backend with every layer's types, with the pointer resting on a widget.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Register.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/ui/UIDrawList.h"
#include "framework/Register.h"
#include "game/Register.h"

using namespace Engine;

namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Origin at the bottom left, like the screen.
    const unsigned char* At(int x, int y) const {
        return &rgba[(std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4];
    }
};

int Channel(float c) { return int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }

// Pixels of a box within `tolerance` of a colour.
int PixelsNear(const Shot& s, const Rect& r, const Color& c, int tolerance) {
    int n = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(s.height, int(r.y + r.height)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(s.width, int(r.x + r.width)); ++x) {
            const unsigned char* p = s.At(x, y);
            if (std::abs(p[0] - Channel(c.r)) <= tolerance && std::abs(p[1] - Channel(c.g)) <= tolerance &&
                std::abs(p[2] - Channel(c.b)) <= tolerance)
                ++n;
        }
    return n;
}

}  // namespace

TEST(GalleryScene, ShowsEveryWidgetsTextAndATooltip) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path out = STACKSLICE_GALLERY_SHOT_DIR;
    const std::filesystem::path file = out / "gallery-tooltip.png";
    std::error_code ec;
    std::filesystem::remove(file, ec);
    const std::filesystem::path data = out / "gallery-data";
    std::filesystem::create_directories(data, ec);

    Registry registry;
    RegisterEngine(registry);
    Varrow::Register(registry);
    TheGame::Register(registry);
    const long long frames = 30;
    SdlBackendOptions o;
    o.contentDir = STACKSLICE_CONTENT;
    o.screenshotPath = file;
    o.screenshotFrame = frames;
    o.fixedStep = 1.0 / 30.0;
    o.openAudio = false;
    auto backend = std::make_unique<SdlBackend>(o);
    SdlBackend& sdl = *backend;
    // The mouse rests on the stepper's "+" button from the first frame.
    Vector2 plus{0, 0};
    sdl.inputDriver = [&plus](InputState& in) { in.pointerPosition = plus; };
    RuntimeOptions ro;
    ro.contentDir = STACKSLICE_CONTENT;
    ro.persistentDataPath = data;
    ro.firstScene = "Gallery";
    Runtime runtime(registry, std::move(backend), ro);
    runtime.Start();
    SceneObject* button = runtime.ActiveScene()->Find("Canvas/Pages/Widgets/Integer Stepper/Plus");
    ASSERT_NE(button, nullptr);
    plus = button->GetComponent<RectTransform>()->ScreenRect().Center();
    runtime.Run(frames);
    ASSERT_TRUE(sdl.screenshotWritten) << sdl.screenshotError;

    Shot shot;
    int n = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &shot.width, &shot.height, &n, 4);
    ASSERT_NE(pixels, nullptr);
    shot.rgba.assign(pixels, pixels + std::size_t(shot.width) * std::size_t(shot.height) * 4);
    stbi_image_free(pixels);

    // Not blank: much of the screen is not the camera's clear colour, in many colours.
    const Rect screen{0, 0, float(shot.width), float(shot.height)};
    const int background = PixelsNear(shot, screen, {0.12f, 0.13f, 0.17f, 1}, 3);
    EXPECT_LT(background, shot.width * shot.height * 3 / 4);
    std::set<int> colours;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4) {
            const unsigned char* p = shot.At(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 50u);

    // Every text drawn has ink of its colour inside its box, and the widgets' texts are there.
    std::set<std::string> texts;
    for (const UIDrawItem& item : CollectUIDrawList(runtime)) {
        if (!item.isText || item.runs.empty() || item.color.a <= 0) continue;
        std::string text;
        for (const TextRun& run : item.runs) text += run.text;
        if (text.empty()) continue;
        texts.insert(text);
        EXPECT_GT(PixelsNear(shot, item.rect, item.runs.front().color, 40), 8)
            << "no ink of '" << text << "' in its box";
    }
    for (const char* wanted : {"Gallery", "-", "0", "+", "Retype", "Count", "ver. " STACKSLICE_VERSION, "One more"})
        EXPECT_TRUE(texts.count(wanted)) << "'" << wanted << "' is not drawn";
}
