#pragma once
// --tap: taps the pointer at the given screen points, one every 10 frames
// from the third (the first scene and its menus have settled by then).

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/input/InputState.h"

namespace App {

class ScriptedTaps {
public:
    static constexpr long long kFirstFrame = 3;
    static constexpr long long kInterval = 10;

    explicit ScriptedTaps(std::vector<std::pair<float, float>> points) : _points(std::move(points)) {}
    // Called at each input poll, before the frame that reads the input.
    void Drive(Engine::InputState& input) {
        ++_frame;
        if (_next >= _points.size() || _frame != kFirstFrame + kInterval * (long long)_next) return;
        input.pointerPosition = {_points[_next].first, _points[_next].second};
        input.pointerEvents.push_back(Engine::ButtonEvent::Down);
        input.pointerEvents.push_back(Engine::ButtonEvent::Up);
        input.pointerHeld = false;
        ++_next;
    }

private:
    std::vector<std::pair<float, float>> _points;
    std::size_t _next = 0;
    long long _frame = 0;
};

}  // namespace App
