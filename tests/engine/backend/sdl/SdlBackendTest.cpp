// Renders content scenes offscreen through the window backend and checks the
// written PNG: where the cube, the plane and the labels are, their colours,
// and that Chinese and Russian text is drawn with real glyphs.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/engine/backend/sdl/Offscreen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace {

using namespace Engine;
using Testing::Image;
using Testing::OffscreenRender;
using Testing::Rgb;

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

TEST(SdlBackend, LabelInkSitsOnItsBaselineInsideItsRect) {
    OffscreenRender r;
    r.GetRuntime().LoadSceneNow("RenderTest");
    const Image img = r.Shoot();
    ASSERT_EQ(img.width, 720);
    // "HELLO" at 64 px, upper left in the rect x 40..640, y 1120..1220: the
    // first baseline hangs one ascent below the top edge.
    const float ascent =
        r.Backend().GetRenderer().Text().Measure({TextRun{"HELLO", false, false, Color::White(), 64}}).ascent;
    EXPECT_GT(ascent, 50);
    const int baseline = int(std::lround(1220 - ascent));
    int left = 720, right = -1, bottom = 1280, top = -1, ink = 0;
    for (int y = 1100; y < 1279; ++y)
        for (int x = 0; x < 590; ++x)
            if (img.Bright(x, y)) {
                ++ink;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    EXPECT_GT(ink, 1500);
    EXPECT_NEAR(left, 44, 5);
    EXPECT_NEAR(bottom, baseline, 2);    // no descenders: the ink ends on the baseline
    EXPECT_NEAR(top - bottom, 46, 4);    // DejaVu Sans cap height at 64 px
    EXPECT_NEAR(right - left, 205, 15);  // five capitals
    EXPECT_LE(top, 1220);
}

TEST(SdlBackend, ChineseAndRussianUseRealGlyphs) {
    OffscreenRender r;
    r.GetRuntime().LoadSceneNow("RenderTest");
    const Image img = r.Shoot();
    ASSERT_EQ(img.width, 720);
    // Each single-glyph label's rect, 120 x 100 px.
    auto cell = [&](int x, int y) { return img.Mask(x, y, 120, 100); };
    const auto zhong = cell(40, 940), wen = cell(200, 940), zhe = cell(360, 940), ya = cell(520, 940);
    const auto box = cell(40, 820);  // a code point no font has: the missing-glyph box
    for (const auto* m : {&zhong, &wen, &zhe, &ya, &box}) EXPECT_GT(Testing::Count(*m), 150);
    // Missing glyphs all draw the same box; real glyphs differ from it and
    // from each other.
    for (const auto* m : {&zhong, &wen, &zhe, &ya}) EXPECT_GT(Testing::Differences(*m, box), 300);
    EXPECT_GT(Testing::Differences(zhong, wen), 300);
    EXPECT_GT(Testing::Differences(zhe, ya), 300);
    // The rich-text sentences have ink along their length.
    auto inkBetween = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += img.Bright(x, y);
        return n;
    };
    EXPECT_GT(inkBetween(40, 140, 700, 770), 300);   // 你好
    EXPECT_GT(inkBetween(290, 390, 700, 770), 400);  // 游戏 in bold
    EXPECT_GT(inkBetween(40, 230, 610, 690), 300);   // Привет
    // <color=#ffcc00>и</color>: yellow ink after the italic word.
    int yellow = 0;
    for (int y = 610; y < 690; ++y)
        for (int x = 340; x < 420; ++x) {
            const Rgb p = img.At(x, y);
            yellow += p.r > 200 && p.g > 160 && p.b < 80;
        }
    EXPECT_GT(yellow, 40);
}

TEST(SdlBackend, ImagesWithSpritesAndCanvasGroupAlpha) {
    OffscreenRender r;
    r.GetRuntime().LoadSceneNow("RenderTest");
    const Image img = r.Shoot();
    ASSERT_EQ(img.width, 720);
    // A white image under a group of alpha 0.5 over the background (26, 26, 77).
    const Rgb half = img.At(650, 870);
    EXPECT_NEAR(half.r, 140, 4);
    EXPECT_NEAR(half.b, 166, 4);
    // The 2 x 2 sprite (red, green over blue, white) upright in its rect.
    const struct {
        int x, y;
        Rgb want;
    } quadrants[] = {{625, 1195, {255, 0, 0}}, {675, 1195, {0, 255, 0}}, {625, 1145, {0, 0, 255}}, {675, 1145, {255, 255, 255}}};
    for (const auto& q : quadrants) {
        const Rgb p = img.At(q.x, q.y);
        EXPECT_NEAR(p.r, q.want.r, 20) << q.x << "," << q.y;
        EXPECT_NEAR(p.g, q.want.g, 20) << q.x << "," << q.y;
        EXPECT_NEAR(p.b, q.want.b, 20) << q.x << "," << q.y;
    }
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

TEST(SdlBackend, ParticlesAreCameraFacingSoftDiscs) {
    OffscreenRender r;
    Scene& scene = r.GetRuntime().LoadSceneFromJson(R"({"name": "Sparks", "objects": [
        {"name": "Camera", "components": [{"type": "Camera", "fields": {"ClearFlags": "SolidColor", "BackgroundColor": [0, 0, 0]}}]},
        {"name": "Sparks", "position": [0, 0, 5], "components": [{"type": "ParticleSystem", "fields": {
            "PlayOnAwake": false, "StartSpeed": 0, "StartSize": 2, "StartLifetime": 10, "StartColor": [1, 0, 1, 1]}}]},
        {"name": "Hidden", "layer": 8, "position": [0, 0, 5], "components": [{"type": "ParticleSystem", "fields": {
            "PlayOnAwake": false, "StartSpeed": 0, "StartSize": 4, "StartLifetime": 10, "StartColor": [0, 1, 0, 1]}}]}]})",
                                                    "<sparks>", LoadSceneMode::Single);
    scene.Find("Camera")->GetComponent<Camera>()->CullingMask = ~(1 << 8);
    scene.Find("Sparks")->GetComponent<ParticleSystem>()->Emit(1);
    scene.Find("Hidden")->GetComponent<ParticleSystem>()->Emit(1);
    const Image img = r.Shoot();
    ASSERT_EQ(img.width, 720);
    // A disc of radius 1 at distance 5: about 221 px on this screen.
    const Rgb centre = img.At(360, 640), inner = img.At(360, 640 + 80), outside = img.At(360 + 250, 640);
    EXPECT_GT(centre.r, 245);
    EXPECT_LT(centre.g, 10);
    EXPECT_GT(centre.b, 245);
    EXPECT_GT(inner.r, 245);
    EXPECT_LT(outside.r + outside.g + outside.b, 10) << "the culled layer's bigger green particle shows";
    // Round, not square: the corner of its quad is empty.
    const Rgb corner = img.At(360 + 200, 640 + 200);
    EXPECT_LT(corner.r, 10);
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
    // A tap between two frames is a press and a release in the next frame.
    SDL_Event tap{};
    tap.type = SDL_MOUSEBUTTONDOWN;
    tap.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&tap);
    tap.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&tap);
    r.GetRuntime().Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    r.GetRuntime().Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST(SdlBackend, WheelNotchesInThePlayersDirection) {
    OffscreenRender r;
    auto wheel = [](float x, float y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseX = x;
        e.wheel.preciseY = y;
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
    };
    wheel(0, 1, SDL_MOUSEWHEEL_NORMAL);
    wheel(0.5f, 1, SDL_MOUSEWHEEL_NORMAL);
    r.GetRuntime().Step();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0.5f, 2)) << "the notches of one frame add up";
    // "Natural scrolling" reports the turn reversed: undone.
    wheel(0, -1, SDL_MOUSEWHEEL_FLIPPED);
    r.GetRuntime().Step();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 1));
    r.GetRuntime().Step();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0)) << "cleared in the next frame";
}

TEST(SdlBackend, KeysAndF11TogglesFullScreen) {
    OffscreenRender r;
    auto key = [](Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_LEFT);
    r.GetRuntime().Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::A) && Input::GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(r.GetRuntime().CurrentInput().keysHeld.count(), 3u);
    key(SDL_KEYUP, SDLK_a);
    r.GetRuntime().Step();
    EXPECT_EQ(r.GetRuntime().CurrentInput().keysHeld.count(), 2u);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    const bool before = Screen::FullScreen();
    key(SDL_KEYDOWN, SDLK_F11);
    r.GetRuntime().Step();
    key(SDL_KEYUP, SDLK_F11);
    r.GetRuntime().Step();
    if (Screen::FullScreen() == before) GTEST_SKIP() << "this video driver has no full screen";
    key(SDL_KEYDOWN, SDLK_F11);
    r.GetRuntime().Step();
    EXPECT_EQ(Screen::FullScreen(), before);
}

// A virtual controller plugged in, driven and unplugged through SDL itself.
TEST(SdlBackend, ControllerHotPlugButtonsAndSticks) {
    // The offscreen window never has focus, and SDL ignores controllers of unfocused windows.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    OffscreenRender r;
    r.GetRuntime().Step();
    EXPECT_TRUE(Input::GetJoystickNames().empty());
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual Pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual joysticks here: " << SDL_GetError();
    r.GetRuntime().Step();
    ASSERT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Virtual Pad"}));
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    r.GetRuntime().Step();
    EXPECT_TRUE(Input::GetControllerButtonDown(ControllerButton::South));
    EXPECT_FALSE(Input::GetControllerButton(ControllerButton::East));
    EXPECT_NEAR(Input::GetControllerAxis(ControllerAxis::LeftX), 1.0f, 1e-3f);
    EXPECT_NEAR(Input::GetControllerAxis(ControllerAxis::LeftY), 1.0f, 1e-3f) << "stick y reads up";
    EXPECT_EQ(Input::LastUsedDevice(), InputDevice::Controller);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    r.GetRuntime().Step();
    EXPECT_FALSE(Input::GetControllerButton(ControllerButton::South));
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    r.GetRuntime().Step();
    // The slot stays, with an empty name: the controller was unplugged.
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{""}));
    EXPECT_FALSE(Input::GetControllerButton(ControllerButton::South));
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
}

TEST(SdlBackend, NoAudioDeviceIsOneInfoLineAndTheGameGoesOn) {
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    const char* was = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        OffscreenRender r;
        EXPECT_FALSE(r.Backend().AudioOpen());
        r.GetRuntime().Run(3);
    }
    if (was) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    Log::SetSink(previous);
    const auto audio = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("audio") != std::string::npos; });
    EXPECT_EQ(audio, 1) << (lines.empty() ? "" : lines.front());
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
