#pragma once
// A screen canvas (720 x 1280, the headless screen) with an event system,
// and a scripted pointer, for the control tests.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace Engine::Testing {

struct ControlFixture : ::testing::Test {
    World world;
    SceneObject* canvas = nullptr;

    void SetUp() override {
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        world.CreateObject("EventSystem").AddComponent<EventSystem>();
    }

    // An object with a box of `size` centred at `centre` (screen pixels) under `parent`.
    SceneObject& Box(const std::string& name, Vector2 centre, Vector2 size, SceneObject* parent = nullptr) {
        auto& o = world.CreateObject(name, &(parent ? parent : canvas)->GetTransform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        if (parent) {
            const Rect p = parent->GetComponent<RectTransform>()->WorldRect();
            centre -= p.Min();
        }
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return o;
    }

    void Press(float x, float y) {
        world.SetPointer(x, y, true);
        world.Step();
    }
    void MoveTo(float x, float y) {
        world.SetPointer(x, y, true);
        world.Step();
    }
    void Release(float x, float y) {
        world.SetPointer(x, y, false);
        world.Step();
    }
    void Tap(float x, float y) {
        Press(x, y);
        Release(x, y);
    }

    // The names of the drawn graphics' objects, in draw order.
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const auto& item : CollectUIDrawList(world.GetRuntime())) names.push_back(item.graphic->GetSceneObject().Name());
        return names;
    }
};

}  // namespace Engine::Testing
