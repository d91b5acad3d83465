// Renders content scenes offscreen through the window backend and checks the
// written PNG: where the cube, the plane and the labels are, their colours,
// and that Chinese and Russian text is drawn with real glyphs.

#include <gtest/gtest.h>
#include <SDL.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/Register.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace {

using namespace Engine;

struct Rgb {
    int r, g, b;
};

// A PNG read back, addressed like the screen: origin at the bottom left.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Rgb At(int x, int y) const {
        const std::size_t i = (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    bool Bright(int x, int y) const {
        const Rgb p = At(x, y);
        return p.r > 160 && p.g > 160 && p.b > 160;
    }
    // Ink (bright pixels) of a box as a bit mask, and its bounding box.
    std::vector<bool> Mask(int x0, int y0, int w, int h) const {
        std::vector<bool> m(std::size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) m[std::size_t(y * w + x)] = Bright(x0 + x, y0 + y);
        return m;
    }
};

int Count(const std::vector<bool>& m) { return int(std::count(m.begin(), m.end(), true)); }
int Differences(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

const std::filesystem::path kContent = STACKSLICE_SDL_TEST_CONTENT;

class OffscreenRender {
public:
    explicit OffscreenRender(long long frames = 2) : _frames(frames) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        RegisterEngine(_registry);
        _shot = std::filesystem::temp_directory_path() /
                ("stackslice-shot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".png");
        SdlBackendOptions o;
        o.contentDir = kContent;
        o.screenshotPath = _shot;
        o.screenshotFrame = frames;
        o.fixedStep = 1.0 / 30.0;
        auto backend = std::make_unique<SdlBackend>(o);
        _backend = backend.get();
        RuntimeOptions ro;
        ro.contentDir = kContent;
        ro.persistentDataPath = std::filesystem::temp_directory_path();
        _runtime = std::make_unique<Runtime>(_registry, std::move(backend), ro);
        _runtime->Start();
    }
    ~OffscreenRender() {
        _runtime.reset();
        std::error_code ec;
        std::filesystem::remove(_shot, ec);
    }
    Runtime& GetRuntime() { return *_runtime; }
    SdlBackend& Backend() { return *_backend; }

    Image Shoot() {
        _runtime->Run(_frames);
        EXPECT_TRUE(_backend->screenshotWritten) << _backend->screenshotError;
        Image img;
        int n = 0;
        unsigned char* data = stbi_load(_shot.string().c_str(), &img.width, &img.height, &n, 4);
        if (!data) {
            ADD_FAILURE() << "cannot read " << _shot;
            return img;
        }
        img.rgba.assign(data, data + std::size_t(img.width) * std::size_t(img.height) * 4);
        stbi_image_free(data);
        return img;
    }

private:
    static inline int counter = 0;
    Registry _registry;
    std::unique_ptr<Runtime> _runtime;
    SdlBackend* _backend = nullptr;
    std::filesystem::path _shot;
    long long _frames;
};

TEST(SdlBackend, RendersTheCubePlaneAndCulledLayer) {
    OffscreenRender r;
    r.GetRuntime().LoadSceneNow("RenderTest");
    const Image img = r.Shoot();
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);

    // The red cube's lit front face, at its projected centre.
    const Vector3 front = cam->WorldToScreenPoint({0, 0.5f, -0.5f}, 720, 1280);
    const Rgb cube = img.At(int(front.x), int(front.y));
    EXPECT_GT(cube.r, 200);
    EXPECT_LT(cube.g, 60);
    EXPECT_LT(cube.b, 60);
    // The same colour across the face, not a single stray pixel.
    for (const Vector3& p : {Vector3(-0.35f, 0.2f, -0.5f), Vector3(0.35f, 0.8f, -0.5f)}) {
        const Vector3 s = cam->WorldToScreenPoint(p, 720, 1280);
        const Rgb c = img.At(int(s.x), int(s.y));
        EXPECT_NEAR(c.r, cube.r, 12);
        EXPECT_NEAR(c.g, cube.g, 12);
    }
    // The grey plane: 0.5 x (ambient 0.45 + light 1 x cos 40 degrees) ~ 0.61.
    const Vector3 ground = cam->WorldToScreenPoint({0, 0, -3}, 720, 1280);
    const Rgb g = img.At(int(ground.x), int(ground.y));
    EXPECT_NEAR(g.r, 156, 12);
    EXPECT_NEAR(g.g, g.r, 4);
    EXPECT_NEAR(g.b, g.r, 12);
    // The background where nothing is drawn.
    const Rgb bg = img.At(700, 1270);
    EXPECT_NEAR(bg.r, 26, 3);
    EXPECT_NEAR(bg.b, 77, 3);
    // Layer 8 is outside the camera's culling mask: its green cube is not drawn;
    // the green cube on layer 0 is.
    const Vector3 hidden = cam->WorldToScreenPoint({2.5f, 0.5f, -0.5f}, 720, 1280);
    const Rgb h = img.At(int(hidden.x), int(hidden.y));
    EXPECT_LT(h.g, h.r + 20) << "culled cube drawn";
    const Vector3 shown = cam->WorldToScreenPoint({-2.5f, 0.5f, -0.5f}, 720, 1280);
    const Rgb s = img.At(int(shown.x), int(shown.y));
    EXPECT_GT(s.g, 200);
    EXPECT_LT(s.r, 60);
}

TEST(SdlBackend, LabelInkSitsOnItsBaseline) {
    OffscreenRender r;
    r.GetRuntime().LoadSceneNow("RenderTest");
    const Image img = r.Shoot();
    ASSERT_EQ(img.width, 720);
    // "HELLO" at 64 px, baseline at y = 1180, starting at x = 40.
    int left = 720, right = -1, bottom = 1280, top = -1, ink = 0;
    for (int y = 1100; y < 1279; ++y)
        for (int x = 0; x < 720; ++x)
            if (img.Bright(x, y)) {
                ++ink;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    EXPECT_GT(ink, 1500);
    EXPECT_NEAR(left, 44, 5);
    EXPECT_NEAR(bottom, 1180, 2);       // no descenders: the ink ends on the baseline
    EXPECT_NEAR(top - bottom, 46, 4);   // DejaVu Sans cap height at 64 px
    EXPECT_NEAR(right - left, 205, 15); // five capitals
}

TEST(SdlBackend, ChineseAndRussianUseRealGlyphs) {
    OffscreenRender r;
    r.GetRuntime().LoadSceneNow("RenderTest");
    const Image img = r.Shoot();
    ASSERT_EQ(img.width, 720);
    // Cells of 120 x 90 px around each single-glyph label's baseline.
    auto cell = [&](int x, int baseline) { return img.Mask(x - 4, baseline - 20, 120, 90); };
    const auto zhong = cell(40, 1000), wen = cell(200, 1000), zhe = cell(360, 1000), ya = cell(520, 1000);
    const auto box = cell(40, 880);  // a code point no font has: the missing-glyph box
    for (const auto* m : {&zhong, &wen, &zhe, &ya, &box}) EXPECT_GT(Count(*m), 150);
    // Missing glyphs all draw the same box; real glyphs differ from it and
    // from each other.
    for (const auto* m : {&zhong, &wen, &zhe, &ya}) EXPECT_GT(Differences(*m, box), 300);
    EXPECT_GT(Differences(zhong, wen), 300);
    EXPECT_GT(Differences(zhe, ya), 300);
    // The sentences have ink along their whole length.
    auto inkBetween = [&](int x0, int x1, int baseline) {
        int n = 0;
        for (int y = baseline - 12; y < baseline + 50; ++y)
            for (int x = x0; x < x1; ++x) n += img.Bright(x, y);
        return n;
    };
    EXPECT_GT(inkBetween(40, 140, 760), 300);   // 你好
    EXPECT_GT(inkBetween(290, 390, 760), 300);  // 游戏 in bold
    EXPECT_GT(inkBetween(40, 140, 680), 300);   // Привет
}

TEST(SdlBackend, GradientSkyOfTheSceneSettings) {
    OffscreenRender r;
    // A level camera: the horizon is the screen's middle row.
    r.GetRuntime().LoadSceneFromJson(R"({"name": "Sky", "objects": [
        {"name": "Camera", "components": [{"type": "Camera", "fields": {"ClearFlags": "Skybox", "FieldOfView": 90}}]},
        {"name": "Settings", "components": [{"type": "RenderSettings", "fields": {"Skybox": {"asset": "TestSky"}}}]}]})",
                                     "<sky>", LoadSceneMode::Single);
    const Image img = r.Shoot();
    ASSERT_EQ(img.width, 720);
    const Rgb middle = img.At(360, 640), top = img.At(360, 1279), bottom = img.At(360, 0);
    EXPECT_GT(middle.r, 240);
    EXPECT_GT(middle.g, 240);
    EXPECT_GT(middle.b, 240);
    // Upwards towards blue, downwards towards red.
    EXPECT_LT(top.r, 100);
    EXPECT_GT(top.b, 200);
    EXPECT_GT(bottom.r, 200);
    EXPECT_LT(bottom.b, 100);
}

TEST(SdlBackend, SkySetFromCodeReplacesTheDefault) {
    OffscreenRender r;
    Scene& scene = r.GetRuntime().CreateScene("Code");
    scene.CreateObject("Camera").AddComponent<Camera>();
    RenderSettings::For(scene).Skybox = &Material::CreateSky("Plain", {0, 1, 0, 1}, {0, 1, 0, 1});
    const Image img = r.Shoot();
    ASSERT_EQ(img.width, 720);
    const Rgb c = img.At(100, 100);
    EXPECT_LT(c.r, 10);
    EXPECT_GT(c.g, 245);
}

TEST(SdlBackend, ScreenSizeAndSuspend) {
    OffscreenRender r;
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    // Minimising the window suspends the application.
    r.GetRuntime().Step();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    r.GetRuntime().Step();
    EXPECT_TRUE(Application::IsPaused());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    r.GetRuntime().Step();
    EXPECT_FALSE(Application::IsPaused());
    // Closing the window quits.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    r.GetRuntime().Step();
    EXPECT_TRUE(r.GetRuntime().QuitRequested());
}

TEST(SdlBackend, PointerOriginIsBottomLeft) {
    OffscreenRender r;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;  // SDL counts from the top
    SDL_PushEvent(&e);
    r.GetRuntime().Step();
    const InputState& in = r.GetRuntime().CurrentInput();
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_FLOAT_EQ(in.pointerPosition.x, 10);
    EXPECT_FLOAT_EQ(in.pointerPosition.y, 1280 - 20);
    // The first touch takes over the pointer; a second finger does not move it.
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&up);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    SDL_PushEvent(&f);
    f.tfinger.fingerId = 8;
    f.tfinger.x = 0.9f;
    SDL_PushEvent(&f);
    r.GetRuntime().Step();
    EXPECT_TRUE(r.GetRuntime().CurrentInput().pointerHeld);
    EXPECT_FLOAT_EQ(r.GetRuntime().CurrentInput().pointerPosition.x, 360);
    EXPECT_FLOAT_EQ(r.GetRuntime().CurrentInput().pointerPosition.y, 960);
    f.type = SDL_FINGERUP;
    f.tfinger.fingerId = 7;
    SDL_PushEvent(&f);
    r.GetRuntime().Step();
    EXPECT_FALSE(r.GetRuntime().CurrentInput().pointerHeld);
}

TEST(SdlBackend, OpensOnlyWebAndMailLinks) {
    OffscreenRender r;
    std::vector<std::string> errors;
    auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    EXPECT_FALSE(Application::OpenURL("--help"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    Log::SetSink(previous);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
