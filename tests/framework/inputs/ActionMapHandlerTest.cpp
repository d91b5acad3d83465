// Action-map handlers: the upkeep of the event lists, activation, the
// forwarding of phases to the entries' events, and destruction.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/InputActionAsset.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/inputs/AssetActionMapHandler.h"
#include "framework/inputs/CustomActionMapHandler.h"

namespace {

using namespace Engine;
using Varrow::Inputs::ActionMapHandlerBase;
using Varrow::Inputs::AssetActionMapHandler;
using Varrow::Inputs::CustomActionMapHandler;
using Varrow::Inputs::NamedEvent;

// Fixed ids let a test build a second map whose action counts as the same one under another name.
// They differ in their first eight characters, which is the part Names() shows.
constexpr const char* kJump = "11111111-2222-4333-8444-555555555555";
constexpr const char* kFire = "66666666-7777-4888-9999-aaaaaaaaaaaa";

struct HandlerWorld : ::testing::Test {
    Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    std::vector<std::string> log;

    // The list of active handlers is shared by all handlers and outlives a test. Deactivating can
    // also raise cancel events that write to `log`. As `log` is declared after `world` it is
    // destroyed first, so this has to happen here, while both still exist.
    void TearDown() override { ActionMapHandlerBase::DeactivateAllHandlers(); }

    // Each call builds a new map that the caller owns. The action ids are the same every time, so
    // entries made for one map also fit the next.
    std::unique_ptr<InputActionMap> TwoActions(const char* name = "Player") {
        auto map = std::make_unique<InputActionMap>(name);
        map->AddAction("Jump", InputActionType::Button, kJump).AddBinding(InputBinding::ForKey(KeyCode::Space));
        map->AddAction("Fire", InputActionType::Button, kFire).AddBinding(InputBinding::ForKey(KeyCode::F));
        return map;
    }
    CustomActionMapHandler& Custom(const std::string& object, std::unique_ptr<InputActionMap> map) {
        auto& h = world.CreateObject(object).AddComponent<CustomActionMapHandler>();
        h.SetActionMap(std::move(map));
        // Fills the three lists from the map's actions; before this there are no entries to attach
        // the listeners below to.
        h.UpdateEvents();
        // The listeners copy the object and entry names, so later changes to the lists cannot
        // alter what they log. A line reads like "A:Jump Started".
        for (auto* list : {&h.ActionStartedEvents, &h.ActionPerformedEvents, &h.ActionCanceledEvents})
            for (NamedEvent& e : *list)
                e.Event.AddListener([this, object, name = e.Name](const CallbackContext&) { log.push_back(object + ":" + name); });
        return h;
    }
    static std::vector<std::string> Names(const std::vector<NamedEvent>& list) {
        std::vector<std::string> out;
        // Gives "Jump Started|11111111", for example. An entry with an empty id simply ends in the
        // bar.
        for (const auto& e : list) out.push_back(e.Name + "|" + e.Guid.substr(0, 8));
        return out;
    }
};

TEST_F(HandlerWorld, UpkeepFollowsTheMapAndKeepsWiredEvents) {
    auto& h = world.CreateObject("h").AddComponent<CustomActionMapHandler>();
    h.SetActionMap(TwoActions());
    h.UpdateEvents();
    EXPECT_EQ(Names(h.ActionStartedEvents), (std::vector<std::string>{"Jump Started|11111111", "Fire Started|66666666"}));
    EXPECT_EQ(Names(h.ActionPerformedEvents), (std::vector<std::string>{"Jump Performed|11111111", "Fire Performed|66666666"}));
    EXPECT_EQ(Names(h.ActionCanceledEvents), (std::vector<std::string>{"Jump Canceled|11111111", "Fire Canceled|66666666"}));
    int wired = 0;
    // Attached to the entry for Jump; the count at the end of the test tells whether this entry
    // outlived both later updates.
    h.ActionPerformedEvents[0].Event.AddListener([&](const CallbackContext&) { ++wired; });
    // Jump renamed (same id), Fire deleted and created again under its name, Dash added.
    auto map = std::make_unique<InputActionMap>("Player");
    // Has a new name but the old id. The upkeep matches by id, so it renames the existing entry to
    // "Hop Performed" and keeps its listeners.
    map->AddAction("Hop", InputActionType::Button, kJump).AddBinding(InputBinding::ForKey(KeyCode::Space));
    map->AddAction("Fire", InputActionType::Button);
    map->AddAction("Dash", InputActionType::Button);
    // Actions added without an id get one of their own, so the expected values must be read from
    // the map, and before it is moved away below.
    const std::string fireId = map->Actions()[1]->Id(), dashId = map->Actions()[2]->Id();
    h.SetActionMap(std::move(map));
    h.UpdateEvents();
    EXPECT_EQ(Names(h.ActionPerformedEvents), (std::vector<std::string>{"Hop Performed|11111111",
                                                                        "Fire Performed|" + fireId.substr(0, 8),
                                                                        "Dash Performed|" + dashId.substr(0, 8)}));
    // Deleting an action removes its entries.
    auto smaller = std::make_unique<InputActionMap>("Player");
    smaller->AddAction("Hop", InputActionType::Button, kJump).AddBinding(InputBinding::ForKey(KeyCode::Space));
    h.SetActionMap(std::move(smaller));
    h.UpdateEvents();
    // Looks at another list than before, since the upkeep has to remove entries from all three.
    EXPECT_EQ(Names(h.ActionCanceledEvents), (std::vector<std::string>{"Hop Canceled|11111111"}));
    h.ActivateInput();
    world.TapKey(KeyCode::Space);
    world.Step();
    EXPECT_EQ(wired, 1) << "the renamed action kept its wired event";
}

TEST_F(HandlerWorld, ActivationForwardsEveryPhaseOnce) {
    auto& h = Custom("A", TwoActions());
    h.ActivateInput();
    // The second call must change nothing; a handler subscribed twice would log every phase twice.
    h.ActivateInput();
    EXPECT_EQ(ActionMapHandlerBase::ActiveHandlers().size(), 1u);
    world.PressKey(KeyCode::Space);
    world.Step();
    world.ReleaseKey(KeyCode::Space);
    world.Step();
    // The press gives Started and Performed in one frame, and the release gives Canceled in the
    // next.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Jump Started", "A:Jump Performed", "A:Jump Canceled"}));
    // An entry typed by hand with the bare action name matches by name.
    log.clear();
    h.DeactivateInput();
    EXPECT_TRUE(ActionMapHandlerBase::ActiveHandlers().empty());
    // Has neither an id nor the " Performed" ending that the upkeep writes, so only the plain
    // action name can match.
    h.ActionPerformedEvents = {NamedEvent("Fire", "", {})};
    h.ActionPerformedEvents[0].Event.AddListener([&](const CallbackContext& c) { log.push_back("typed " + std::string(c.control)); });
    // With the other two lists empty, the log can hold nothing but the call of the typed entry.
    h.ActionStartedEvents.clear();
    h.ActionCanceledEvents.clear();
    h.ActivateInput();
    world.TapKey(KeyCode::F);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"typed F"}));
}

TEST_F(HandlerWorld, WithoutUseEventsTheMapIsEnabledButNothingFires) {
    auto& h = Custom("A", TwoActions());
    // Set before activation. The next check shows that the map itself is still switched on, so
    // only the forwarding to the entries is left out.
    h.UseEvents = false;
    h.ActivateInput();
    EXPECT_TRUE(h.ActionMap()->Enabled());
    world.TapKey(KeyCode::Space);
    world.Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(HandlerWorld, DeactivateAllGoesFromTheLastActivated) {
    std::vector<CustomActionMapHandler*> handlers;
    for (const char* name : {"A", "B", "C"}) {
        // The three maps bind the same keys, so one press of Space starts Jump in all of them.
        handlers.push_back(&Custom(name, TwoActions(name)));
        handlers.back()->ActivateInput();
    }
    // The key is not released, so all three actions are still held when the handlers are switched
    // off.
    world.PressKey(KeyCode::Space);
    world.Step();
    // Drops the Started and Performed lines of the press, so that only the cancels remain to be
    // compared.
    log.clear();
    // Each deactivation cancels its held action: the order shows in the cancels.
    ActionMapHandlerBase::DeactivateAllHandlers();
    EXPECT_EQ(log, (std::vector<std::string>{"C:Jump Canceled", "B:Jump Canceled", "A:Jump Canceled"}));
    EXPECT_TRUE(ActionMapHandlerBase::ActiveHandlers().empty());
    for (auto* h : handlers) EXPECT_FALSE(h->ActionMap()->Enabled());
}

TEST_F(HandlerWorld, AssetHandlerFindsARenamedMapByItsId) {
    // The cast to a reference throws std::bad_cast if the loader returned another type, so a wrong
    // asset cannot pass unnoticed.
    auto& asset = dynamic_cast<InputActionAsset&>(world.LoadAssetJson(R"({"type": "InputActionAsset", "name": "Controls",
        "fields": {"maps": [{"name": "Menus", "id": "aaaaaaaa-0000-4000-8000-000000000001", "actions": []},
                            {"name": "Driving", "id": "aaaaaaaa-0000-4000-8000-000000000002", "actions": [
                              {"name": "Honk", "id": "aaaaaaaa-0000-4000-8000-000000000003", "type": "Button",
                               "bindings": [{"key": "H"}]}]}]}})"));
    auto& h = world.CreateObject("h").AddComponent<AssetActionMapHandler>();
    h.SetActions(&asset);
    h.SetActionMapName("Walking");  // its old name
    // No map is called "Walking", so only this id can lead to "Driving". The stored name is then
    // brought up to date from the map found.
    h.SetActionMapGuid("aaaaaaaa-0000-4000-8000-000000000002");
    ASSERT_EQ(h.ActionMap(), asset.FindActionMap("Driving"));
    EXPECT_EQ(h.ActionMapName(), "Driving");
    // Choosing by name must also replace the stored id; otherwise the id of "Driving" would win
    // again and the new name would have no effect.
    h.SetActionMapName("Menus");
    EXPECT_EQ(h.ActionMap(), asset.FindActionMap("Menus"));
    EXPECT_EQ(h.ActionMapGuid(), "aaaaaaaa-0000-4000-8000-000000000001");
}

// A handler of an asset's map is destroyed with its scene while active; the
// next scene's handler of the same map must take over (and nothing may call
// into the destroyed one).
TEST_F(HandlerWorld, DestroyedHandlerReleasesTheAssetMapForTheNextScene) {
    // Loaded once, outside the loop, so both scenes use the same map object and whatever the first
    // handler leaves on it would reach the second.
    world.LoadAssetJson(R"({"type": "InputActionAsset", "name": "Controls", "fields": {"maps": [
        {"name": "Game", "id": "bbbbbbbb-0000-4000-8000-000000000001", "actions": [
          {"name": "Jump", "id": "bbbbbbbb-0000-4000-8000-000000000002", "type": "Button", "bindings": [{"key": "Space"}]}]}]}})");
    const std::string scene = R"({"name": "S", "objects": [{"name": "Input", "components": [{"type": "AssetActionMapHandler",
        "fields": {"Actions": {"asset": "Controls"}, "ActionMapName": "Game", "ActivateOnStart": true,
                   "ActionPerformedEvents": [{"Name": "Jump", "Guid": "", "Event": []}]}}]}]})";
    int jumps = 0;
    for (int round = 0; round < 2; ++round) {
        world.LoadSceneJson(scene);
        // Lets the handler start, and with it ActivateOnStart, before the key is tapped.
        world.Step();
        // Looked up in every round, because loading the scene again has destroyed the previous
        // handler.
        auto* h = world.GetRuntime().ActiveScene()->Find("Input")->GetComponent<AssetActionMapHandler>();
        ASSERT_NE(h, nullptr);
        h->ActionPerformedEvents[0].Event.AddListener([&](const CallbackContext&) { ++jumps; });
        world.TapKey(KeyCode::Space);
        world.Step();
        // The total is 1 after the first round and 2 after the second. A call into the old handler
        // as well would make it 3, and a new handler that did not take over would leave it at 1.
        EXPECT_EQ(jumps, round + 1);
        // Still one and not two in the second round, so the destroyed handler has left the shared
        // list.
        EXPECT_EQ(ActionMapHandlerBase::ActiveHandlers().size(), 1u);
    }
    EXPECT_TRUE(world.Errors().empty());
}

}  // namespace
