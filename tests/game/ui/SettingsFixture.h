#pragma once
// A started game world with a settings asset, a screen canvas and an event
// system, for the settings controls' tests.

#include <gtest/gtest.h>

#include <string>

#include "../GameTestTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/ApplicationSettings.h"

namespace TheGame::Testing {

struct SettingsWorld : ::testing::Test {
    Engine::Testing::World world{{.registerTypes = RegisterAll}};
    Engine::SceneObject* canvas = nullptr;

    void SetUp() override {
        world.LoadAssetJson(R"({"type": "ApplicationSettings", "name": "Settings", "fields": {}})");
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        world.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    }
    ApplicationSettings& Settings() { return *ApplicationSettings::Instance(); }

    // An inactive control object, 400 x 60 centred on the screen (x 160..560).
    Engine::SceneObject& Control(const std::string& name) {
        auto& o = world.CreateObject(name, &canvas->GetTransform());
        o.SetActive(false);
        auto& rt = o.AddComponent<Engine::RectTransform>();
        rt.sizeDelta = {400, 60};
        o.AddComponent<Engine::Image>();
        return o;
    }
    void Tap(float x, float y) {
        world.SetPointer(x, y, true);
        world.Step();
        world.SetPointer(x, y, false);
        world.Step();
    }
};

}  // namespace TheGame::Testing
