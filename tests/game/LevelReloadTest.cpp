#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/Engine.h"
#include "game/GameplayManager.h"
#include "game/LevelManager.h"
#include "game/PersistentDataStorage.h"
#include "tests/game/ContentScene.h"

// A level reached by playing (the scene loaded again from what was kept of
// its file) must be the level that reading the file on a fresh start with
// the same progress builds: nothing of the level before may stay behind.

using namespace Engine;
using GS = TheGame::GameplayManager::GameplayStatus;

namespace {

std::string PathOf(const SceneObject& o) {
    const SceneObject* parent = o.Parent();
    return parent ? PathOf(*parent) + "/" + o.Name() : o.Name();
}

// Every object of the scene with its components' fields, one line each; a
// reference is written as what it points at, and one into another scene (the
// last level, or what the load copied) as FOREIGN.
std::string Dump(Scene& scene) {
    const Registry& registry = Registry::Current();
    WriteContext w;
    w.writeRef = [&](const Object* o) -> Json {
        const SceneObject* owner = ObjectCast<SceneObject>(o);
        if (const auto* c = ObjectCast<Component>(o)) owner = &c->GetSceneObject();
        if (!owner) return "asset " + o->Name();
        if (owner->GetScene() != &scene) return "FOREIGN";
        return (ObjectCast<Component>(o) ? "component on " : "object ") + PathOf(*owner);
    };
    std::ostringstream out;
    std::vector<const SceneObject*> stack;
    for (auto it = scene.RootTransforms().rbegin(); it != scene.RootTransforms().rend(); ++it)
        stack.push_back(&(*it)->GetSceneObject());
    while (!stack.empty()) {
        const SceneObject& o = *stack.back();
        stack.pop_back();
        const Transform& t = o.GetTransform();
        out << PathOf(o) << (o.ActiveSelf() ? "" : " (inactive)") << " " << o.Tag() << " " << o.Layer() << " "
            << WriteValue(t.LocalPosition(), w).dump() << WriteValue(t.LocalRotation(), w).dump()
            << WriteValue(t.LocalScale(), w).dump() << "\n";
        for (const auto& c : o.Components()) {
            const TypeInfo* type = registry.Find(typeid(*c));
            out << "  " << (type ? type->name : "?") << (c->Enabled() ? "" : " (disabled)") << " "
                << (type ? WriteFields(*type, type->cast(c.get()), w).dump() : "") << "\n";
        }
        const auto& children = t.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetSceneObject());
    }
    return out.str();
}

void ExpectSameLines(const std::string& played, const std::string& fresh) {
    std::istringstream a(played), b(fresh);
    std::string la, lb;
    int line = 0, shown = 0;
    while (shown < 10) {
        const bool moreA = bool(std::getline(a, la)), moreB = bool(std::getline(b, lb));
        if (!moreA && !moreB) break;
        ++line;
        if (la != lb && ++shown) ADD_FAILURE() << "line " << line << "\n  played: " << la << "\n  fresh:  " << lb;
    }
    EXPECT_EQ(played.find("FOREIGN"), std::string::npos);
}

// The first frame of the scene read from its file (not copied from what a
// load kept) on a fresh start with the given progress.
std::string FreshStart(const std::string& progress) {
    TheGame::Testing::ContentScene fresh("Main", {.settings = R"({"_appID": "test", "_animMenus": false})",
                                                  .progress = progress});
    const auto file = std::filesystem::path(Engine::Testing::ContentDir()) / "scenes" / "Main.json";
    fresh.world.GetRuntime().LoadSceneFromJson(ContentLoader::ReadText(file), file.string(), LoadSceneMode::Single);
    fresh.world.Step();
    return Dump(fresh.S());
}

}  // namespace

TEST(SceneReloader, ALevelReachedByPlayingIsTheLevelAFreshStartBuilds) {
    const std::string afterWin = FreshStart(R"({"_currentLevel":1,"_money":20.0,"_lastLevelReward":20.0})");
    ASSERT_NE(afterWin.find("Level02_SwitchSides"), std::string::npos);

    // Level 1 played to its end, its paint, pieces and menus left behind.
    TheGame::AutoPlayer player;
    TheGame::Testing::ContentScene game("Main", {.settings = R"({"_appID": "test", "_animMenus": false})",
                                                 .inputDriver = [&](InputState& in) { player.Drive(in); }});
    auto* manager = TheGame::LevelManager::Instance();
    for (int frame = 0; frame < 30 * 30 && TheGame::LevelManager::Instance() == manager; ++frame) game.world.Step();
    ASSERT_EQ(player.Results().size(), 1u);
    ASSERT_TRUE(player.Results()[0].victory);
    game.world.Backend().inputDriver = nullptr;
    game.world.Input() = {};
    game.world.Step();
    ExpectSameLines(Dump(game.S()), afterWin);

    // The copy runs as the fresh level would: its start screen sets its own
    // manager playing; lost and tried again, the level is the same once more.
    game.TapOn("Canvas/Start Screen/Tap Area");
    ASSERT_EQ(TheGame::GameplayManager::Instance()->GameStatus(), GS::Playing);
    game.world.StepSeconds(1);
    TheGame::GameplayManager::Instance()->SetGameStatus(GS::Defeat);
    game.world.StepSeconds(1.5);
    game.TapOn("Canvas/Defeat Menu/Retry Button");
    manager = TheGame::LevelManager::Instance();
    for (int frame = 0; frame < 30 && TheGame::LevelManager::Instance() == manager; ++frame) game.world.Step();
    game.world.Input() = {};
    game.world.Step();
    ExpectSameLines(Dump(game.S()), afterWin);
    EXPECT_TRUE(game.world.Errors().empty()) << game.world.Errors().front();
}
