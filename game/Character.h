#pragma once
// Character: the player's runner, a column of stacked pieces that runs along
// the world z axis at a tweened speed, steers by the horizontal drag within
// the track's edge lanes, and reacts to obstacle contacts.
//
// Lanes come from Track::Instance()'s transform each time they are needed:
//   centre = x;  right edge = x + scale.x * 0.5 - 1;  left edge = x - scale.x * 0.5 + 1.
//
// Every frame: while no lane shift runs and the pointer is held, the shift
// follows InputDelta.x, clamped to the edge lanes (lower bound tested first);
// the object moves to (shift, y, z + speed * dt); the speed particles, if
// set, emit in proportion to where the speed lies between the contact speed
// and full speed.
//
// A contact (StartContact) completes a running shift, shifts to the
// obstacle's side (by the sign of its world x), starts shrinking the listed
// unsliced pieces over 2.0 of travel, fixes the speed at MoveSpeed x
// SlowdownFactor, disables the input and vibrates. Its end (EndContact)
// stops every routine of the character, marks the listed pieces sliced,
// re-enables the input, speeds up or stops by whether the pointer is held,
// and cancels the vibration.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/events/Notification.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/CharacterInput.h"

namespace TheGame {

class Obstacle;

class Character : public Engine::Component {
public:
    static constexpr float CUBE_SIZE = 2.0f;

    // One piece of the column; obstacles refer to pieces by their index.
    struct CharacterPiece {
        Engine::Ref<Engine::SceneObject> PieceRoot;
        bool ShouldBeSliced = false;
        int SlicedLayer = 0;

        // Local pose of PieceRoot, recorded before the first frame.
        const Engine::Vector3& InitialOffset() const { return _initialOffset; }
        void SetInitialOffset(const Engine::Vector3& v) { _initialOffset = v; }
        const Engine::Vector3& InitialScale() const { return _initialScale; }
        void SetInitialScale(const Engine::Vector3& v) { _initialScale = v; }

        bool IsSliced() const { return _isSliced; }
        // Writing true (a change) moves PieceRoot to SlicedLayer and restores
        // its initial local position and scale; writing false only clears the flag.
        void SetIsSliced(bool value);

        template <class B>
        static void Describe(B& t) {
            t.Field("PieceRoot", &CharacterPiece::PieceRoot);
            t.Field("ShouldBeSliced", &CharacterPiece::ShouldBeSliced);
            t.Field("SlicedLayer", &CharacterPiece::SlicedLayer);
        }

    private:
        Engine::Vector3 _initialOffset{0, 0, 0};
        Engine::Vector3 _initialScale{1, 1, 1};
        bool _isSliced = false;
    };

    float MoveSpeed = 3.33f;
    float AccTime = 0.55f;
    Engine::Ease AccEase = Engine::Ease::InOutSine;
    float DecTime = 0.25f;
    Engine::Ease DecEase = Engine::Ease::InOutSine;
    float SlowdownFactor = 0.5f;  // 0 to 1
    float ShiftSpeed = 6.66f;
    Engine::Ease ShiftEase = Engine::Ease::InOutSine;
    float HapticIntensity = 0.5f;  // 0 to 1
    float HapticSharpness = 0.5f;  // 0 to 1; kept with the haptic settings, unused
    float ContinuousHapticDelay = 0.04f;
    std::vector<CharacterPiece> Pieces;
    Engine::Ref<Engine::SceneObject> TargetCam;  // deactivated at the end of the first frame
    Engine::Ref<Engine::ParticleSystem> SpeedVFX;  // emission follows the speed
    Engine::Ref<CharacterInput> CachedCharacterInput;

    // Fired by any character as a listed piece starts to shrink at a cutter,
    // with the character and the piece's index (paint splashes follow it).
    static inline Engine::Notification<Character&, int> AnyPieceSliceStarted;

    // Every piece's IsSliced equals its ShouldBeSliced (true without pieces).
    bool AllSlicesAreCorrect() const;

    void StartContact(Obstacle& obstacle);
    void EndContact(Obstacle& obstacle);
    void Slice(Obstacle& obstacle);
    void DisablePieces(Obstacle& obstacle);

    void StartMoving();
    void Slowdown();
    void StopMoving();

    void ShiftToMiddle();
    void ShiftToRight();
    void ShiftToLeft();

    // The present forward speed (a read-only view for tools and tests).
    float CurrentSpeed() const { return _currentSpeed; }

    template <class B>
    static void Describe(B& t) {
        t.Field("MoveSpeed", &Character::MoveSpeed);
        t.Field("AccTime", &Character::AccTime);
        t.Field("AccEase", &Character::AccEase);
        t.Field("DecTime", &Character::DecTime);
        t.Field("DecEase", &Character::DecEase);
        t.Field("SlowdownFactor", &Character::SlowdownFactor);
        t.Field("ShiftSpeed", &Character::ShiftSpeed);
        t.Field("ShiftEase", &Character::ShiftEase);
        t.Field("HapticIntensity", &Character::HapticIntensity);
        t.Field("HapticSharpness", &Character::HapticSharpness);
        t.Field("ContinuousHapticDelay", &Character::ContinuousHapticDelay);
        t.Field("Pieces", &Character::Pieces);
        t.Field("TargetCam", &Character::TargetCam);
        t.Field("SpeedVFX", &Character::SpeedVFX);
        t.Field("CachedCharacterInput", &Character::CachedCharacterInput);
        t.Method("StartMoving", &Character::StartMoving);
        t.Method("Slowdown", &Character::Slowdown);
        t.Method("StopMoving", &Character::StopMoving);
        t.Method("ShiftToMiddle", &Character::ShiftToMiddle);
        t.Method("ShiftToRight", &Character::ShiftToRight);
        t.Method("ShiftToLeft", &Character::ShiftToLeft);
        t.Method("Shift", &Character::Shift);
        t.template Requires<CharacterInput>();
    }

    // Lanes of the registered track (world x).
    static float TrackCentre();
    static float RightEdgeLane();
    static float LeftEdgeLane();

protected:
    void OnReset() override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // Shifts right for a positive x, left for a negative one; for scene
    // wiring to CharacterInput::OnSwipeDone.
    void Shift(Engine::Vector2 inputDelta);
    void ShiftTo(float target);
    void TweenSpeed(float target, float duration, Engine::Ease ease);

    Engine::Routine DisableTargetCam();
    Engine::Routine ScaleDownPiece(int index);
    Engine::Routine StartHapticDelayed(float delay);

    float _currentSpeed = 0;
    Engine::Tween _speedChangeTween;
    float _targetShift = 0;
    float _currentShift = 0;
    Engine::Tween _shiftChangeTween;
    float _particlesCount = 0;
};

}  // namespace TheGame
