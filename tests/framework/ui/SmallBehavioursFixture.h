/*
 * Base fixture for widget tests: SetUp loads the settings asset, starts a fresh world and creates
 * a canvas, and tests then hang their objects under that canvas.
 */
#pragma once
// A started world with the framework's types and a screen canvas.

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/Register.h"

namespace Varrow::Testing {

struct UIWorld : ::testing::Test {
    Engine::Testing::World world{{.step = 0.1, .registerTypes = [](Engine::Registry& r) { Varrow::Register(r); }}};
    Engine::SceneObject* canvas = nullptr;

    void SetUp() override {
        world.LoadAssetJson(R"({"type": "ApplicationSettingsBase", "name": "Settings", "fields": {}})");
        world.Start();
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    // Needs the canvas made in SetUp, so a derived fixture that overrides SetUp must call
    // UIWorld::SetUp before using this.
    Engine::SceneObject& Child(const std::string& name) { return world.CreateObject(name, &canvas->GetTransform()); }
};

}  // namespace Varrow::Testing
