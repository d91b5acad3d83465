#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIDrawList.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/Localization.h"
#include "framework/Register.h"
#include "framework/ui/Tooltip.h"
#include "framework/ui/TooltipTrigger.h"

using namespace Engine;
using Varrow::UI::Tooltip;
using Varrow::UI::TooltipTrigger;

namespace {

// An overlay canvas (720 x 1280) with two triggers side by side, A from x 0
// to 200 and B from 200 to 400, both at y 600-700, sharing one tooltip: a
// 200 x 60 panel (pivot top left) with a background, a picture, a text and
// a localised label, none of them raycast targets.
struct TooltipFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the world
    Engine::Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    Tooltip* tooltip = nullptr;
    TooltipTrigger* a = nullptr;
    TooltipTrigger* b = nullptr;
    SceneObject* background = nullptr;

    SceneObject& Child(const std::string& name, SceneObject& parent, Rect box) {
        auto& o = world.CreateObject(name, &parent.GetTransform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = box.Min();
        rt.sizeDelta = box.Size();
        return o;
    }
    TooltipTrigger& MakeTrigger(const std::string& name, SceneObject& canvas, float x) {
        auto& o = Child(name, canvas, {x, 600, 200, 100});
        o.AddComponent<Image>();
        auto& t = o.AddComponent<TooltipTrigger>();
        t.TooltipRoot = tooltip;
        t.UseCustomText = true;
        t.SetCustomText("about " + name);
        t.PointerEnter.AddListener([this, name] { log.push_back("enter " + name); });
        t.PointerExit.AddListener([this, name] { log.push_back("exit " + name); });
        return t;
    }

    void SetUp() override {
        world.LoadAssetJson(R"({"type": "ApplicationSettingsBase", "name": "Settings", "fields": {"_language": "DE"}})");
        world.LoadAssetJson(R"({"type": "Localization", "name": "Texts", "fields": {"_entries": [
            {"Key": "tip", "Language": "EN", "Value": "Tip"}, {"Key": "tip", "Language": "DE", "Value": "Hinweis"}]}})");
        world.Start();
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& panel = Child("Tooltip", canvas, {500, 300, 200, 60});
        panel.GetComponent<RectTransform>()->pivot = {0, 1};
        tooltip = &panel.AddComponent<Tooltip>();
        background = &Child("Background", panel, {0, 0, 200, 60});
        background->AddComponent<Image>().raycastTarget = false;
        tooltip->TooltipBackground = background;
        auto& picture = Child("Picture", *background, {0, 0, 20, 20}).AddComponent<Image>();
        picture.raycastTarget = false;
        tooltip->TooltipImage = &picture;
        auto& text = Child("Text", *background, {20, 0, 180, 30}).AddComponent<RichTextLabel>();
        text.raycastTarget = false;
        tooltip->TooltipText = &text;
        auto& locObject = Child("Localised", *background, {20, 30, 180, 30});
        locObject.AddComponent<RichTextLabel>().raycastTarget = false;
        auto& loc = locObject.AddComponent<Varrow::UI::TextLocalizatorTMP>();
        loc.LocalizationPack = Assets::FindObjectsOfTypeAll<Varrow::Localization>().front();
        tooltip->TooltipLocText = &loc;
        tooltip->OnShow.AddListener([this] { log.push_back("show"); });
        tooltip->OnHide.AddListener([this] { log.push_back("hide"); });
        a = &MakeTrigger("A", canvas, 0);
        b = &MakeTrigger("B", canvas, 200);
        world.CreateObject("EventSystem").AddComponent<EventSystem>();
        world.SetPointer(600, 100, false);
        world.Step();  // the tooltip's first frame hides it
        log.clear();
    }

    void MoveTo(float x, float y, int frames = 1) {
        world.SetPointer(x, y, false);
        world.Step(frames);
    }
    std::string Shown() const { return tooltip->TooltipText->Text(); }
    bool Pending() const { return tooltip->GetSceneObject().ActiveSelf() && !background->ActiveSelf(); }
    Vector2 Corner() const { return tooltip->GetComponent<RectTransform>()->PivotPosition(); }
};

TEST_F(TooltipFixture, HiddenFromTheFirstFrameUntilATriggerShowsIt) {
    EXPECT_FALSE(tooltip->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(background->ActiveSelf());
    EXPECT_FALSE(tooltip->IsInShow());
    MoveTo(100, 650);
    EXPECT_TRUE(tooltip->IsInShow());
    EXPECT_TRUE(background->ActiveInHierarchy());
    EXPECT_EQ(Shown(), "about A");
    MoveTo(600, 100);
    EXPECT_FALSE(tooltip->GetSceneObject().ActiveSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "show", "exit A", "hide"}));
}

TEST_F(TooltipFixture, ADelayWaitsInGameTimeAndLeavingEarlyNeverShows) {
    a->Delay = 0.5f;
    MoveTo(100, 650);
    EXPECT_TRUE(Pending());
    world.StepSeconds(0.45);
    EXPECT_TRUE(Pending());
    EXPECT_EQ(log, (std::vector<std::string>{"enter A"}));
    world.StepSeconds(0.1);
    EXPECT_TRUE(tooltip->IsInShow());
    MoveTo(600, 100);
    log.clear();

    MoveTo(100, 650);
    world.StepSeconds(0.2);
    MoveTo(600, 100);  // gone before the delay ran out: hidden, and OnHide still fires
    world.StepSeconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "hide"}));

    Time::SetTimeScale(0);  // a stopped game clock holds the delay
    MoveTo(100, 650);
    world.StepSeconds(1);
    EXPECT_TRUE(Pending());
    Time::SetTimeScale(1);
}

TEST_F(TooltipFixture, MovingBetweenTwoTriggersHidesThenShowsTheSecondOnesContent) {
    b->Delay = 0.25f;
    MoveTo(100, 650);
    log.clear();
    MoveTo(300, 650);  // from A straight onto B
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "hide", "enter B"}));
    EXPECT_TRUE(Pending());
    EXPECT_EQ(Shown(), "about B");
    world.StepSeconds(0.3);
    EXPECT_EQ(log.back(), "show");

    // Entering A during B's delay starts the showing over with A's (no) delay.
    MoveTo(600, 100);
    MoveTo(300, 650);
    MoveTo(100, 650);
    EXPECT_TRUE(tooltip->IsInShow());
    EXPECT_EQ(Shown(), "about A");
}

TEST_F(TooltipFixture, ATriggerDisabledWhileItsTooltipShowsStillHidesIt) {
    MoveTo(100, 650);
    ASSERT_TRUE(tooltip->IsInShow());
    a->SetEnabled(false);
    world.Step();
    EXPECT_FALSE(tooltip->IsInShow());
    EXPECT_FALSE(tooltip->GetSceneObject().ActiveSelf());
    MoveTo(120, 650, 3);  // a disabled trigger takes no new enter
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "show", "exit A", "hide"}));
}

TEST_F(TooltipFixture, FollowsThePointerPlusTheOffsetAndStaysOnScreen) {
    a->Offset = {16, -8, 0};
    MoveTo(100, 650);
    EXPECT_EQ(Corner(), Vector2(116, 642));
    MoveTo(150, 610);
    EXPECT_EQ(Corner(), Vector2(166, 602));
    // Near the right edge the 200-pixel panel is pushed back inside.
    b->GetComponent<RectTransform>()->anchoredPosition = {600, 1200};
    MoveTo(700, 1270);
    const Rect box = tooltip->GetComponent<RectTransform>()->WorldRect();
    EXPECT_EQ(box.x + box.width, 720);
    EXPECT_EQ(box.y + box.height, 1270);  // B has no offset: the top stays at the pointer

    // Without MouseFollow, Show() puts it where it stood at the start.
    tooltip->MouseFollow = false;
    MoveTo(600, 100);
    tooltip->Show();
    world.Step();
    EXPECT_EQ(Corner(), Vector2(500, 300));
}

TEST_F(TooltipFixture, CustomTextWinsOverTheKeyAndAKeyIsTranslatedAtOnce) {
    auto* loc = tooltip->TooltipLocText.Get();
    loc->SetKey("unchanged");
    a->UseCustomLocalization = true;  // custom text is on as well: the key is not used
    a->SetLocalizationKey("tip");
    MoveTo(100, 650);
    EXPECT_EQ(Shown(), "about A");
    EXPECT_EQ(loc->Key(), "unchanged");

    b->UseCustomText = false;
    b->UseCustomLocalization = true;
    b->SetLocalizationKey("tip");
    b->UseCustomImage = true;
    b->SetCustomImage("info");
    MoveTo(300, 650);
    EXPECT_EQ(loc->Key(), "tip");
    EXPECT_EQ(loc->CachedText()->Text(), "Hinweis");
    EXPECT_EQ(tooltip->TooltipImage->sprite, "info");
    EXPECT_EQ(Shown(), "about A");  // what A put there stays
}

// A 340 x 52 panel laid out as the game's tooltips are (background and text
// stretched over it, the text 24 narrower): a text longer than the box wraps
// inside it and the panel grows to the lines, still on screen at the bottom edge.
TEST(Tooltip, ALongTextWrapsInsideItsBoxAndTheBoxGrowsToIt) {
    Engine::Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    world.LoadAssetJson(R"({"type": "ApplicationSettingsBase", "name": "Settings", "fields": {}})");
    world.Start();
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto box = [&](const std::string& name, SceneObject& parent) -> RectTransform& {
        auto& rt = world.CreateObject(name, &parent.GetTransform()).AddComponent<RectTransform>();
        rt.StretchToParent();
        return rt;
    };
    auto& panel = world.CreateObject("Tooltip", &canvas.GetTransform());
    auto& panelRect = panel.AddComponent<RectTransform>();
    panelRect.anchorMin = panelRect.anchorMax = {0, 0};
    panelRect.pivot = {0, 1};
    panelRect.sizeDelta = {340, 52};
    auto& tooltip = panel.AddComponent<Tooltip>();
    RectTransform& backRect = box("Background", panel);
    backRect.GetSceneObject().AddComponent<Image>().raycastTarget = false;
    RectTransform& textRect = box("Text", backRect.GetSceneObject());
    textRect.sizeDelta = {-24, 0};
    auto& text = textRect.GetSceneObject().AddComponent<RichTextLabel>();
    text.fontSize = 22;
    text.alignment = TextAnchor::MiddleLeft;
    text.raycastTarget = false;
    tooltip.TooltipBackground = &backRect.GetSceneObject();
    tooltip.TooltipText = &text;
    auto& area = world.CreateObject("Trigger", &canvas.GetTransform()).AddComponent<RectTransform>();
    area.anchorMin = area.anchorMax = area.pivot = {0, 0};
    area.sizeDelta = {720, 200};
    area.GetSceneObject().AddComponent<Image>();
    auto& trigger = area.GetSceneObject().AddComponent<TooltipTrigger>();
    trigger.TooltipRoot = &tooltip;
    trigger.UseCustomText = true;
    world.CreateObject("EventSystem").AddComponent<EventSystem>();
    world.SetPointer(600, 900, false);
    world.Step();

    FontMetrics& metrics = FontMetrics::For({});
    struct Case {
        const char* text;
        bool grows;
    };
    for (const Case c : {Case{"Short tip", false},
                         Case{"Shows how far the column has run and how many pieces are still to be sliced off", true}}) {
        SCOPED_TRACE(c.text);
        trigger.SetCustomText(c.text);
        world.SetPointer(600, 900, false);
        world.Step();
        world.SetPointer(100, 20, false);  // near the bottom edge: a grown box is pushed up in its first frame
        world.Step();
        ASSERT_TRUE(tooltip.IsInShow());
        const Rect back = backRect.WorldRect();
        EXPECT_EQ(back.width, 340);
        EXPECT_EQ(back.height > 52, c.grows) << back.height;
        EXPECT_GE(back.y, 0);
        const UIDrawItem* item = nullptr;
        const auto items = CollectUIDrawList(world.GetRuntime());
        for (const UIDrawItem& i : items)
            if (i.graphic == &text) item = &i;
        ASSERT_NE(item, nullptr);
        const TextBlockSize drawn = MeasureText(item->runs, metrics);
        EXPECT_EQ(drawn.lines > 1, c.grows);
        EXPECT_LE(drawn.width, item->rect.width);
        EXPECT_LE(drawn.height, item->rect.height);
        // The room the authored box leaves around one line stays around all of them.
        EXPECT_GE(item->rect.height - drawn.height + 0.5f, 52 - drawn.height / float(drawn.lines));
        EXPECT_GE(item->rect.x, back.x);
        EXPECT_LE(item->rect.x + item->rect.width, back.x + back.width);
        EXPECT_GE(item->rect.y, back.y);
        EXPECT_LE(item->rect.y + item->rect.height, back.y + back.height);
    }
}

}  // namespace
