/*
 * Counts while enabled: Play resets the value and enables the component, OnUpdate advances it and
 * disables the component at the target. The Play overloads chain, each storing one setting and
 * leaving those it does not take unchanged.
 */
#include "framework/ui/AnimatedIntCountDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace Varrow::UI {

void AnimatedIntCountDrawer::Play() {
    // Zeroed before enabling, because OnEnable shows the current value.
    _currentValue = 0;
    SetEnabled(true);
}

void AnimatedIntCountDrawer::Play(int targetValue) {
    TargetValue = targetValue;
    Play();
}

void AnimatedIntCountDrawer::Play(int targetValue, float delay) {
    AnimationDelay = delay;
    Play(targetValue);
}

void AnimatedIntCountDrawer::Play(int targetValue, float delay, float speed) {
    AnimationSpeed = speed;
    Play(targetValue, delay);
}

void AnimatedIntCountDrawer::OnCreate() {
    if (!_text) _text = GetComponent<Engine::TextLabel>();
}

void AnimatedIntCountDrawer::OnEnable() {
    Show();
    _totalTime = 0;
    _currentStepTime = 0;
}

void AnimatedIntCountDrawer::OnUpdate() {
    const float dt = Engine::Time::DeltaTime();
    _totalTime += dt;
    if (_totalTime < AnimationDelay) return;
    if (_currentStepTime < AnimationSpeed) {
        _currentStepTime += dt;
        return;
    }
    // With AnimationSpeed 0.5 and 1.25 seconds gathered, this gives 2 steps and leaves 0.25 for
    // the next one.
    const auto steps = static_cast<long long>(_currentStepTime / AnimationSpeed);
    _currentStepTime = std::fmod(_currentStepTime, AnimationSpeed);
    // Summed in 64 bits so that a large step count cannot overflow before the cap at TargetValue.
    _currentValue = static_cast<int>(std::min<long long>(static_cast<long long>(_currentValue) + steps, TargetValue));
    Show();
    if (_currentValue >= TargetValue) SetEnabled(false);
}

void AnimatedIntCountDrawer::Show() {
    if (_text) _text->SetText(std::to_string(_currentValue));
}

}  // namespace Varrow::UI
