#pragma once
// CharacterInput: turns the primary pointer into what the runner needs.
//
// Every frame while enabled:
//   1. p = the pointer position (pixels);
//   2. InputDelta = (p - old) / screen size x Sensitivity (both axes), computed
//      whether or not the button is held: readers look at IsTap;
//   3. old = p;
//   4. button went down: start = p, IsTap = true, then OnTapStart;
//   5. button went up: end = p, IsTap = false, then OnSwipeDone(end - start),
//      then OnTapEnd.
// A press and a release in the same frame run 4 then 5. The flags are set
// before the events fire, so listeners see the new IsTap.
//
// Enabling while the button is held enters the held state silently (start =
// the pointer position); enabling always resets old to the pointer position.
// Disabling clears IsTap and InputDelta silently (no OnTapEnd).
//
// Keyboard and controller play beside the pointer: Run and Steer take the
// callback context of an action (wired in content from an action map
// handler). A held Run counts as a held pointer: its press fires OnTapStart
// and its release OnTapEnd, unless the other source still holds (no swipe is
// reported for it). Steer (-1 to 1) adds Steer x SteerSpeed x Time::DeltaTime()
// x Sensitivity to InputDelta.x, as a drag of SteerSpeed screen widths a second
// would. Run and Steer are recorded while disabled too; enabling while Run is
// held enters the held state silently, as for the pointer.

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/input/InputAction.h"
#include "engine/scene/Component.h"

namespace TheGame {

class CharacterInput : public Engine::Component {
public:
    Engine::Event<> OnTapStart;
    Engine::Event<> OnTapEnd;
    // Release position minus press position, in pixels.
    Engine::Event<Engine::Vector2> OnSwipeDone;
    float Sensitivity = 1.0f;
    float SteerSpeed = 1.0f;  // screen widths a second at full steer

    bool IsTap() const { return _isTap || _runTap; }
    void Run(const Engine::CallbackContext& context);
    void Steer(const Engine::CallbackContext& context);
    const Engine::Vector2& InputDelta() const { return _inputDelta; }

    template <class B>
    static void Describe(B& t) {
        t.Field("OnTapStart", &CharacterInput::OnTapStart);
        t.Field("OnTapEnd", &CharacterInput::OnTapEnd);
        t.Field("OnSwipeDone", &CharacterInput::OnSwipeDone);
        t.Field("Sensitivity", &CharacterInput::Sensitivity);
        t.Field("SteerSpeed", &CharacterInput::SteerSpeed);
        t.Method("Run", &CharacterInput::Run);
        t.Method("Steer", &CharacterInput::Steer);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool _isTap = false;
    Engine::Vector2 _inputDelta{0, 0};
    Engine::Vector2 _startSwipePosition{0, 0};
    Engine::Vector2 _endSwipePosition{0, 0};
    Engine::Vector3 _mousePositionOld{0, 0, 0};
    // Run and Steer as the actions last reported them, and the changes not yet seen.
    bool _runHeld = false, _runPressed = false, _runReleased = false, _runTap = false;
    float _steer = 0;
};

}  // namespace TheGame
