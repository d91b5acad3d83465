#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIDrawList.h"

using namespace Engine;

namespace {

// The hit test as the draw list defines it: raycast targets of screen-space
// canvases, topmost drawn first, inside their clip, not under a group that
// blocks raycasts. The event system must answer the same from its list.
std::vector<std::string> FromDrawList(Runtime& runtime, Vector2 p) {
    std::vector<std::string> hits;
    const auto items = CollectUIDrawList(runtime);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->canvas->IsScreenSpace() || !it->graphic->raycastTarget) continue;
        if (!it->rect.Contains(p) || (it->clipped && !it->clip.Contains(p))) continue;
        if (!CanvasGroup::AllowsRaycasts(it->graphic->GetSceneObject())) continue;
        hits.push_back(it->graphic->GetSceneObject().Name() + "." + std::string(it->graphic->TypeName()));
    }
    return hits;
}

std::vector<std::string> FromEventSystem(EventSystem& events, Vector2 p) {
    std::vector<std::string> hits;
    for (Graphic* g : events.RaycastAll(p)) hits.push_back(g->GetSceneObject().Name() + "." + std::string(g->TypeName()));
    return hits;
}

struct RaycastFixture : ::testing::Test {
    Testing::World world;
    EventSystem* events = nullptr;

    SceneObject& Box(const std::string& name, Transform* parent, Vector2 min, Vector2 max) {
        auto& o = world.CreateObject(name, parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = min;
        rt.anchorMax = max;
        rt.sizeDelta = {0, 0};
        o.AddComponent<Image>();
        return o;
    }
    Canvas& MakeCanvas(const std::string& name, Transform* parent, int order) {
        auto& o = parent ? Box(name, parent, {0, 0}, {1, 1}) : world.CreateObject(name);
        auto& c = o.AddComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    }

    // Both answers on a grid over the screen, and how many points hit anything.
    int ExpectSameEverywhere() {
        int hitting = 0;
        for (float x = 5; x < float(Screen::Width()); x += 37)
            for (float y = 5; y < float(Screen::Height()); y += 41) {
                const auto expected = FromDrawList(world.GetRuntime(), {x, y});
                EXPECT_EQ(FromEventSystem(*events, {x, y}), expected) << "at " << x << ", " << y;
                if (::testing::Test::HasFailure()) return hitting;
                hitting += !expected.empty();
            }
        return hitting;
    }
};

TEST_F(RaycastFixture, AnswersAsTheDrawListThroughSortingMasksGroupsAndChanges) {
    events = &world.CreateObject("EventSystem").AddComponent<EventSystem>();
    // A base canvas with overlapping panels, a masked scroll area and a
    // nested canvas sorted on its own (a pop-up) that escapes the mask.
    Canvas& base = MakeCanvas("Base", nullptr, 0);
    Transform* b = &base.GetTransform();
    auto& left = Box("Left", b, {0, 0}, {0.6f, 0.7f});
    Box("LeftChild", &left.GetTransform(), {0.2f, 0.2f}, {0.9f, 0.9f}).AddComponent<RichTextLabel>().SetText("x");
    auto& right = Box("Right", b, {0.4f, 0.3f}, {1, 1});
    auto& masked = Box("Masked", b, {0.1f, 0.1f}, {0.5f, 0.5f});
    masked.AddComponent<RectMask>();
    auto& content = Box("Content", &masked.GetTransform(), {-0.5f, -0.5f}, {1.5f, 1.2f});
    Canvas& popup = MakeCanvas("Popup", &content.GetTransform(), 0);
    popup.overrideSorting = true;
    Box("PopupItem", &popup.GetTransform(), {0.5f, 0.5f}, {1.4f, 1.6f});
    auto& unclipped = Box("Unclipped", &content.GetTransform(), {0.8f, 0.8f}, {1.3f, 1.3f});
    // A second root canvas drawn under the base, one over it, and a world-space one (never hit).
    Canvas& under = MakeCanvas("Under", nullptr, -3);
    Box("UnderPanel", &under.GetTransform(), {0, 0}, {1, 0.5f});
    Canvas& over = MakeCanvas("Over", nullptr, 2);
    auto& overPanel = Box("OverPanel", &over.GetTransform(), {0.3f, 0.3f}, {0.45f, 0.45f});
    Canvas& world3d = MakeCanvas("World", nullptr, 9);
    world3d.renderMode = RenderMode::WorldSpace;
    Box("WorldPanel", &world3d.GetTransform(), {0, 0}, {1, 1});
    Canvas& sameOrder = MakeCanvas("SameOrder", nullptr, 0);  // ties with Base: later created draws later
    auto& sameOrderPanel = Box("SameOrderPanel", &sameOrder.GetTransform(), {0.55f, 0.55f}, {0.65f, 0.65f});
    world.Step();

    EXPECT_GT(ExpectSameEverywhere(), 100);

    // Changes: a group that blocks raycasts, a graphic that is no target, a
    // disabled graphic, a deactivated panel, a reparented one, a destroyed one.
    left.AddComponent<CanvasGroup>().blocksRaycasts = false;
    right.GetComponent<Image>()->color.a = 0;  // invisible still hits
    overPanel.GetComponent<Image>()->raycastTarget = false;
    popup.GetSceneObject().GetComponent<Image>()->SetEnabled(false);
    Box("Late", &content.GetTransform(), {0, 0}, {0.3f, 0.3f});
    world.Step();
    ExpectSameEverywhere();
    right.GetTransform().SetParent(&under.GetTransform(), false);
    Destroy(sameOrderPanel);
    unclipped.SetActive(false);
    popup.overrideSorting = false;  // now clipped like its parent
    world.Step();
    ExpectSameEverywhere();
    base.SetEnabled(false);
    world.Step();
    ExpectSameEverywhere();
}

// Render modes order the canvases before their sorting orders: world space
// first, then camera space, the overlay last (on top, and hit first).
TEST_F(RaycastFixture, TheOverlayIsOverCameraSpaceOverWorldSpaceWhateverTheirOrders) {
    events = &world.CreateObject("EventSystem").AddComponent<EventSystem>();
    Canvas& overlay = MakeCanvas("Overlay", nullptr, -5);
    Box("OverlayPanel", &overlay.GetTransform(), {0, 0}, {0.5f, 1});
    Canvas& camera = MakeCanvas("Camera", nullptr, 5);
    camera.renderMode = RenderMode::ScreenSpaceCamera;
    Box("CameraPanel", &camera.GetTransform(), {0, 0}, {1, 1});
    Canvas& world3d = MakeCanvas("World", nullptr, 9);
    world3d.renderMode = RenderMode::WorldSpace;
    Box("WorldPanel", &world3d.GetTransform(), {0, 0}, {1, 1});
    world.Step();
    std::vector<std::string> roots;
    for (const auto& item : CollectUIDrawList(world.GetRuntime()))
        if (roots.empty() || roots.back() != item.canvas->GetSceneObject().Name()) roots.push_back(item.canvas->GetSceneObject().Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"World", "Camera", "Overlay"}));
    const float y = float(Screen::Height()) / 2;
    EXPECT_EQ(FromEventSystem(*events, {float(Screen::Width()) * 0.25f, y}),
              (std::vector<std::string>{"OverlayPanel.Image", "CameraPanel.Image"}));
    ExpectSameEverywhere();
}

}  // namespace
