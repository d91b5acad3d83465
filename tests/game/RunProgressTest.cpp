#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/Character.h"
#include "game/FinishTrigger.h"
#include "game/RunProgress.h"
#include "tests/game/ContentScene.h"

// The run's progress bar through the first level, played by the autoplayer:
// empty at the start, filling with the way the column has run, full at the
// finish line.

using namespace Engine;
using TheGame::Testing::AutoPlayedLevel;

TEST(RunProgress, FillsWithTheShareOfTheWayToTheFinish) {
    AutoPlayedLevel f;
    auto& progress = *f.S().Find("Canvas/Progress")->GetComponent<TheGame::RunProgress>();
    auto& fill = *f.S().Find("Canvas/Progress/Fill")->GetComponent<RectTransform>();
    const Transform& runner = f.S().Find("Level01_FirstCut/Character")->GetTransform();
    const float startZ = runner.Position().z;
    const float finishZ = f.S().Find("Level01_FirstCut/Finish")->GetTransform().Position().z;
    EXPECT_EQ(progress.Progress(), 0.0f);
    EXPECT_EQ(fill.anchorMax.x, fill.anchorMin.x);

    float last = 0, atHalfTheWay = -1;
    EXPECT_TRUE(f.PlayToTheEnd(20, [&] {
        const float p = progress.Progress();
        EXPECT_GE(p, last);
        last = p;
        EXPECT_FLOAT_EQ(fill.anchorMax.x, p);
        if (atHalfTheWay < 0 && runner.Position().z >= (startZ + finishZ) / 2) atHalfTheWay = p;
    }));
    EXPECT_GT(atHalfTheWay, 0.45f);
    EXPECT_LT(atHalfTheWay, 0.6f);
    // Full the moment the run is decided, at the finish line.
    EXPECT_EQ(progress.Progress(), 1.0f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f);
}
