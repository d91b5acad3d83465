#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderWorld.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "game/Character.h"
#include "game/Register.h"
#include "game/Track.h"
#include "game/GameTestTypes.h"

using namespace Engine;
using TheGame::Character;


namespace {
// Counts the debug lines drawn so far in the frame, when gizmos are drawn (after the track's).
class LineCount : public Component {
public:
    std::size_t seen = 0;

protected:
    void OnDrawGizmos() override { seen = RenderWorld::Current().debugLines.size(); }
};
}  // namespace

TEST(Track, LanesFollowItsTransformAndItDrawsItsTopSurface) {
    Testing::World world({.registerTypes = RegisterAll});
    SceneObject& o = world.CreateObject("Track");
    o.GetTransform().SetPosition({1, 0, 10});
    o.GetTransform().SetLocalScale({3, 2, 20});
    auto& track = o.AddComponent<TheGame::Track>();
    EXPECT_FLOAT_EQ(Character::TrackCentre(), 1.0f);
    EXPECT_FLOAT_EQ(Character::RightEdgeLane(), 1.5f);
    EXPECT_FLOAT_EQ(Character::LeftEdgeLane(), 0.5f);
    o.GetTransform().SetLocalScale({2, 2, 20});  // read afresh: no room to steer
    EXPECT_FLOAT_EQ(Character::RightEdgeLane(), 1.0f);
    EXPECT_FLOAT_EQ(Character::LeftEdgeLane(), 1.0f);

    o.GetTransform().SetLocalScale({3, 2, 20});
    auto& lines = RenderWorld::Current().debugLines;
    lines.clear();
    track.DrawGizmos();
    // Red every 1.0 across the width from the left edge, then the yellow centre line.
    const float xs[] = {-0.5f, 0.5f, 1.5f, 2.5f, 1.0f};
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].from, Vector3(xs[i], 1, 0)) << i;
        EXPECT_EQ(lines[i].to, Vector3(xs[i], 1, 20)) << i;
        EXPECT_EQ(lines[i].color.g > 0.5f, i == 4) << i;  // red, red, red, red, yellow
    }
    // In play the engine asks for the lines only while debug drawing is shown,
    // in time for that frame's drawing.
    auto& probe = world.CreateObject("Probe").AddComponent<LineCount>();
    lines.clear();
    world.Step();
    EXPECT_EQ(probe.seen, 0u);
    DebugDraw::SetVisible(true);
    world.Step();
    EXPECT_EQ(probe.seen, 5u);
}
