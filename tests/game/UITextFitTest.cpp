// Every text of the game scene fits its rectangle, in all seven languages, on
// a large and a small phone screen: the start screen, the level labels and
// both result menus, the pause and the settings menu, measured with the real fonts as the window draws them.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/UIDrawList.h"
#include "framework/Register.h"
#include "framework/SaveFile.h"
#include "game/Register.h"

using namespace Engine;

namespace {

std::filesystem::path Content() {
    const char* env = std::getenv("STACKSLICE_CONTENT");
    return env ? env : STACKSLICE_SOURCE_CONTENT;
}

void ShowAll(SceneObject& o) {
    o.SetActive(true);
    if (auto* g = o.GetComponent<CanvasGroup>()) g->alpha = 1;
    for (Transform* c : o.GetTransform().Children()) ShowAll(c->GetSceneObject());
}

TEST(UITexts, EveryGameTextFitsItsRectInEveryLanguage) {
    FontMetrics& metrics = FontMetrics::For(Content());
    if (!metrics.Real()) GTEST_SKIP() << "needs libfreetype-dev and fonts-dejavu-core, fonts-wqy-microhei";
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{720, 1280}, Size{360, 640}})
        for (int language = 0; language < 7; ++language) {
            Testing::World world({.step = 1.0 / 30.0,
                                  .registerTypes =
                                      [](Registry& r) {
                                          Varrow::Register(r);
                                          TheGame::Register(r);
                                      },
                                  .contentDir = Content(),
                                  .firstScene = "Main"});
            world.Backend().SetResolution(size.w, size.h, false);
            Varrow::SaveFile::WriteAtomic(world.DataDir() / "settings.txt",
                                          R"({"_appID": "test", "_language": )" + std::to_string(language) + "}");
            // The longest level number and reward the labels show in play.
            Varrow::SaveFile::WriteAtomic(world.DataDir() / "perstData.txt",
                                          R"({"_currentLevel": 998, "_money": 99999, "_lastLevelReward": 999})");
            world.Start();
            world.Step();
            Scene& scene = *world.GetRuntime().ActiveScene();
            for (Transform* root : scene.RootTransforms())
                if (root->GetSceneObject().GetComponent<Canvas>()) ShowAll(root->GetSceneObject());
            world.Step(3);
            int texts = 0;
            for (const UIDrawItem& item : CollectUIDrawList(world.GetRuntime())) {
                if (!item.isText || item.runs.empty()) continue;
                ++texts;
                std::string all;
                for (const auto& r : item.runs) all += r.text;
                const TextBlockSize block = MeasureText(item.runs, metrics);
                const std::string where = item.graphic->GetSceneObject().Name() + " \"" + all + "\" at " +
                                          std::to_string(size.w) + "x" + std::to_string(size.h);
                EXPECT_LE(block.width, item.rect.width) << where;
                // Text in a clipped scroll view may run taller than its box: it scrolls.
                if (!item.clipped) {
                    EXPECT_LE(block.height, item.rect.height) << where;
                }
            }
            EXPECT_GE(texts, 8) << "language " << language;
        }
}

}  // namespace
