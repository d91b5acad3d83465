/*
 * Takes the Main scene from the start screen to a result menu and back into a level, and checks
 * the screen, the stored progress and the text of perstData.txt. The levels are not played out:
 * after the opening tap a test sets the result on GameplayManager and steps the world until the
 * menu appears. The menu buttons reload the scene, so objects are looked up by path again after
 * such a tap. Step lengths are chosen around the 0.8 s victory timer and the menu fades, and
 * changing either means revisiting them.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "framework/SaveFile.h"
#include "framework/ui/MenuBase2.h"
#include "game/ApplicationSettings.h"
#include "game/DefeatPieces.h"
#include "game/GameplayManager.h"
#include "game/PersistentDataStorage.h"
#include "tests/game/ContentScene.h"

// The game scene of the content, driven as a player drives it: the start
// screen, the result menus and their buttons, wired by events in the scene.

using namespace Engine;
using Varrow::UI::MenuBase2;
using GS = TheGame::GameplayManager::GameplayStatus;

namespace {

// A fresh world on the Main scene. The flag goes into the settings JSON as "_animMenus", which
// decides whether menus fade or switch at once.
struct GameScene : TheGame::Testing::ContentScene {
    explicit GameScene(bool animMenus = true)
        : ContentScene("Main", {.settings = std::string(R"({"_appID": "test", "_animMenus": )") + (animMenus ? "true" : "false") + "}"}) {}

    MenuBase2& Menu(const char* name) { return *S().Find(std::string("Canvas/") + name)->GetComponent<MenuBase2>(); }
    // A fading menu is already active, so being active is not enough: the alpha must also have
    // arrived, with a little room for rounding.
    bool Shown(const char* name) {
        SceneObject* o = S().Find(std::string("Canvas/") + name);
        return o->ActiveInHierarchy() && o->GetComponent<CanvasGroup>()->alpha > 0.999f;
    }
    GS Status() { return TheGame::GameplayManager::Instance()->GameStatus(); }
    std::string Text(const std::string& path) { return S().Find(path)->GetComponent<TextGraphic>()->Text(); }
    std::string LevelLabel() { return S().Find("Canvas/Level Label")->GetComponent<RichTextLabel>()->Text(); }
};

}  // namespace

TEST(GameScene, TheStartScreenTapStartsPlayingAndClosesItWithItsAnimation) {
    GameScene g;
    EXPECT_EQ(g.Status(), GS::Waiting);
    EXPECT_EQ(g.LevelLabel(), "1");
    EXPECT_EQ(g.Menu("Start Screen").CurrentState(), MenuBase2::MenuStates::Opened);
    EXPECT_EQ(g.Menu("Victory Menu").CurrentState(), MenuBase2::MenuStates::Closed);
    EXPECT_FALSE(g.S().Find("Canvas/Victory Menu")->ActiveInHierarchy());
    EXPECT_FALSE(g.S().Find("Canvas/Defeat Menu")->ActiveInHierarchy());

    g.TapOn("Canvas/Start Screen/Tap Area");
    EXPECT_EQ(g.Status(), GS::Playing);
    // The state changes with the tap, while the object stays active until its fade is over. Code
    // that needs the menu off the screen cannot go by the state alone.
    EXPECT_EQ(g.Menu("Start Screen").CurrentState(), MenuBase2::MenuStates::Closed);
    EXPECT_TRUE(g.S().Find("Canvas/Start Screen")->ActiveInHierarchy()) << "still fading out";
    g.world.StepSeconds(0.5);
    EXPECT_FALSE(g.S().Find("Canvas/Start Screen")->ActiveInHierarchy());
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}

TEST(GameScene, VictoryOpensItsMenuAfterTheTimerAndNextSavesAndBuildsTheNextLevel) {
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated menus" : "instant menus");
        GameScene g(animated);
        g.TapOn("Canvas/Start Screen/Tap Area");
        TheGame::GameplayManager::Instance()->SetGameStatus(GS::Victory);
        g.world.StepSeconds(0.7);
        EXPECT_FALSE(g.S().Find("Canvas/Victory Menu")->ActiveInHierarchy()) << "the victory timer runs 0.8 s";
        // This brings the total to 0.7 + 0.15 = 0.85 s, just past the timer. An animated menu is
        // then open but still fading in, while an instant one is fully visible.
        g.world.StepSeconds(0.15);
        EXPECT_EQ(g.Menu("Victory Menu").CurrentState(), MenuBase2::MenuStates::Opened);
        EXPECT_EQ(g.Shown("Victory Menu"), !animated) << "instant when AnimMenus is off";
        if (!animated) {
            EXPECT_EQ(g.Text("Canvas/Victory Menu/Reward/Value"), "+20") << "no count-up: the final figures at once";
            EXPECT_EQ(g.Text("Canvas/Victory Menu/Money/Value"), "20");
        }
        g.world.StepSeconds(0.4);
        ASSERT_TRUE(g.Shown("Victory Menu"));
        EXPECT_FALSE(g.S().Find("Canvas/Defeat Menu")->ActiveInHierarchy());

        // The level's reward counts up on the menu, over the money total.
        if (animated) {
            EXPECT_NE(g.Text("Canvas/Victory Menu/Reward/Value"), "+20") << "still counting";
        }
        g.world.StepSeconds(1.0);
        EXPECT_EQ(g.Text("Canvas/Victory Menu/Reward/Value"), "+20");
        EXPECT_EQ(g.Text("Canvas/Victory Menu/Money/Value"), "20");
        // The menu already shows the total of 20, but the stored money changes only when Next is
        // tapped.
        EXPECT_EQ(TheGame::PersistentDataStorage::Instance().Money(), 0) << "paid with the next level";

        g.TapOn("Canvas/Victory Menu/Next Button");
        // With instant menus the first tap has already reloaded the scene, so there is no fading
        // menu left to tap again.
        if (animated) g.TapOn("Canvas/Victory Menu/Next Button");  // a second tap while it fades pays nothing more
        // The stored level counts from 0 and the label from 1, so 1 here reads "2" on the screen
        // below.
        EXPECT_EQ(TheGame::PersistentDataStorage::Instance().CurrentLevel(), 1);
        // Read before the fade is stepped, so the save must be done by the tap itself. The whole
        // text is compared, which also pins the order of the fields and the number format.
        EXPECT_EQ(Varrow::SaveFile::ReadText(g.world.DataDir() / "perstData.txt"),
                  R"({"_currentLevel":1,"_money":20.0,"_lastLevelReward":20.0})");
        g.world.StepSeconds(0.4);  // the fade to the next level
        EXPECT_EQ(g.Status(), GS::Waiting) << "the scene was reloaded";
        EXPECT_EQ(g.LevelLabel(), "2");
        ASSERT_NE(g.S().Find("Level02_SwitchSides"), nullptr);
        EXPECT_EQ(g.Menu("Start Screen").CurrentState(), MenuBase2::MenuStates::Opened);
        EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
    }
}

TEST(GameScene, DefeatOpensItsMenuAndRetryRebuildsTheSameLevel) {
    GameScene g;
    g.TapOn("Canvas/Start Screen/Tap Area");
    TheGame::GameplayManager::Instance()->SetGameStatus(GS::Defeat);
    g.world.StepSeconds(1.3);
    ASSERT_TRUE(g.Shown("Defeat Menu"));
    EXPECT_FALSE(g.S().Find("Canvas/Victory Menu")->ActiveInHierarchy());

    // The column as it ended: its one red piece was not sliced.
    const auto* pieces = g.S().Find("Canvas/Defeat Menu/Pieces")->GetComponent<TheGame::DefeatPieces>();
    EXPECT_EQ(pieces->WrongCount(), 1);
    EXPECT_EQ(g.Text("Canvas/Defeat Menu/Pieces/Piece 0/Mark"), "\u2717");
    EXPECT_EQ(g.Text("Canvas/Defeat Menu/Pieces/Piece 0/Reason"), "should be sliced");
    EXPECT_EQ(g.Text("Canvas/Defeat Menu/Pieces/Piece 1/Reason"), "");

    g.TapOn("Canvas/Defeat Menu/Retry Button");
    g.world.StepSeconds(0.4);  // the fade back into the level
    EXPECT_EQ(g.Status(), GS::Waiting);
    // Retry leaves the counter alone, which is why the same level and label come back.
    EXPECT_EQ(TheGame::PersistentDataStorage::Instance().CurrentLevel(), 0);
    EXPECT_EQ(g.LevelLabel(), "1");
    EXPECT_NE(g.S().Find("Level01_FirstCut"), nullptr);
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}

TEST(GameScene, FailedSaveOnNextStillBuildsTheNextLevelAndTheNextWinSavesIt) {
    GameScene g(false);
    const auto file = g.world.DataDir() / "perstData.txt";
    // An ASSERT in a lambda leaves only the lambda, so after a failure in here the test goes on
    // with the lines after the call. The 0.9 s outlast the victory timer, and instant menus need
    // no time to fade.
    auto win = [&] {
        g.TapOn("Canvas/Start Screen/Tap Area");
        TheGame::GameplayManager::Instance()->SetGameStatus(GS::Victory);
        g.world.StepSeconds(0.9);
        ASSERT_TRUE(g.Shown("Victory Menu"));
        g.TapOn("Canvas/Victory Menu/Next Button");
    };
    std::filesystem::create_directory(file);  // the save cannot put its file in place
    win();
    const auto errors = g.world.Errors();
    // The count is asserted first because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the progress was not saved (cannot write " + file.string()), std::string::npos) << errors[0];
    // No fade is stepped before this check: with instant menus the new scene is there when the tap
    // returns.
    EXPECT_EQ(g.Status(), GS::Waiting) << "the button's reload still ran";
    EXPECT_EQ(g.LevelLabel(), "2");
    EXPECT_NE(g.S().Find("Level02_SwitchSides"), nullptr);
    // The progress in memory moves on although the file could not be written, and the next save
    // relies on that.
    EXPECT_EQ(TheGame::PersistentDataStorage::Instance().CurrentLevel(), 1);
    // One of the two entries is the directory made above, so a leftover temporary file would make
    // three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.world.DataDir()), {}), 2) << "no temporary file left";

    // Frees the path for the second save. The log is cleared as well, or the expected error of the
    // first win would fail the last check.
    std::filesystem::remove(file);
    g.world.ClearLog();
    // The first win's 20 is held only in memory until now, and this save writes 20 + 25 = 45
    // together with level 2.
    win();
    // Both won levels paid: 20 for the first, 25 for the second.
    EXPECT_EQ(Varrow::SaveFile::ReadText(file), R"({"_currentLevel":2,"_money":45.0,"_lastLevelReward":25.0})");
    EXPECT_EQ(g.LevelLabel(), "3");
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}
