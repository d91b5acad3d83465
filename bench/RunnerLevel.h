#pragma once
// The runner level the benchmarks play (runner_level, allocations): built
// through the game's real components in a headless world stepping 1/30 s.
//
// A track at x = 0, 8 wide; a character of four stacked cubes of size 2
// (y = 1, 3, 5, 7) with a 2 x 8 x 2 box collider and default speeds; N
// trigger obstacles of 2 x 4 x 2 at z = 10, 20, ..., x alternating -2 and +2,
// obstacle j listing piece j mod 4; a pre-finish 10 after the last obstacle
// and the finish 10 further. Pieces 0 to min(N, 4) - 1 should be sliced.
// Frame() holds the pointer and drags it at most 0.25 world units per frame
// towards the side of the next obstacle, so every obstacle is hit and the run
// ends in Victory.

#include <memory>
#include <vector>

#include "engine/testing/World.h"
#include "game/GameplayManager.h"

namespace TheGame {
class Character;
}

namespace Bench {

class RunnerLevel {
public:
    // Makes the world (haptics recording off, as in a player's run).
    RunnerLevel();
    ~RunnerLevel();
    // Builds the level of `obstacles` obstacles (once).
    void Build(long long obstacles);

    Engine::Testing::World& GetWorld() { return *_world; }
    TheGame::GameplayManager::GameplayStatus Status() const;
    float CharacterZ() const;
    // Obstacles the character has passed (the steering aims at the next one).
    std::size_t Passed() const { return _next; }
    std::size_t Obstacles() const { return _zs.size(); }

    // Steers the held pointer, then runs one frame.
    void Frame();
    // Tears the world down (every object), for timing the teardown.
    void TearDown() { _world.reset(); }

private:
    std::unique_ptr<Engine::Testing::World> _world;
    TheGame::GameplayManager* _manager = nullptr;
    TheGame::Character* _character = nullptr;
    const Engine::Transform* _body = nullptr;
    std::vector<float> _xs, _zs;
    float _pixelsPerUnit = 0, _pointerX = 0;
    std::size_t _next = 0;
};

const char* StatusName(TheGame::GameplayManager::GameplayStatus status);

}  // namespace Bench
