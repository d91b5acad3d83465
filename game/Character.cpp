/*
 * Drives the character from two numbers, _currentSpeed and _currentShift: tweens, drags and
 * contacts write them, and OnUpdate turns them into a position once a frame. Each number has one
 * tween at most, since starting a new one kills the old. OnStart ties the run's start and end to
 * the speed and the input, and records the pieces' poses, which must happen before any slicing
 * relies on them. During a contact, routines shrink the pieces frame by frame; EndContact stops
 * them and puts the pieces in their final state.
 */
#include "game/Character.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/Transform.h"
#include "game/GameplayManager.h"
#include "game/Obstacle.h"
#include "game/Track.h"

namespace TheGame {

namespace {
// Lets the lane helpers work with a reference: a missing track ends in an exception here, not in a
// null access later. The track is looked up on each call and not kept.
const Track& RequireTrack() {
    const Track* track = Track::Instance();
    if (!track) throw std::runtime_error("Character needs a Track in the scene to compute its lanes: add a Track component");
    return *track;
}
}  // namespace

// The pose is restored because ScaleDownPiece may have left the piece flattened and pushed back. A
// piece without a PieceRoot still gets its flag, so it counts in AllSlicesAreCorrect.
void Character::CharacterPiece::SetIsSliced(bool value) {
    if (value == _isSliced) return;
    _isSliced = value;
    if (!value || !PieceRoot) return;
    PieceRoot->SetLayer(SlicedLayer);
    Engine::Transform& t = PieceRoot->GetTransform();
    t.SetLocalPosition(_initialOffset);
    t.SetLocalScale(_initialScale);
}

float Character::TrackCentre() { return RequireTrack().GetTransform().Position().x; }

namespace {
struct Lanes {
    float left, right;
};
// Both edge lanes from one look at the track (the run reads them every frame).
Lanes EdgeLanes() {
    const Engine::Transform& t = RequireTrack().GetTransform();
    // A track at x 0 with scale 5 has half = 2.5, so the lanes are -1.5 and 1.5. With scale 1 they
    // cross: left is 0.5 and right is -0.5.
    const float x = t.Position().x, half = t.LocalScale().x * 0.5f;
    return {x - half + 1.0f, x + half - 1.0f};
}
}  // namespace

float Character::RightEdgeLane() { return EdgeLanes().right; }

float Character::LeftEdgeLane() { return EdgeLanes().left; }

// A piece sliced by mistake and one missed both make this false. The flags change in
// DisablePieces, so a piece that is still shrinking counts as unsliced.
bool Character::AllSlicesAreCorrect() const {
    return std::all_of(Pieces.begin(), Pieces.end(),
                       [](const CharacterPiece& p) { return p.ShouldBeSliced == p.IsSliced(); });
}

void Character::OnReset() { CachedCharacterInput = GetComponent<CharacterInput>(); }

void Character::OnCreate() {
    if (!CachedCharacterInput) CachedCharacterInput = GetComponent<CharacterInput>();
    if (CachedCharacterInput) {
        // The listeners hold a Ref: they fall silent once this component is gone.
        Engine::Ref<Character> self(this);
        CachedCharacterInput->OnTapStart.AddListener([self] {
            if (self) self->StartMoving();
        });
        CachedCharacterInput->OnTapEnd.AddListener([self] {
            if (self) self->StopMoving();
        });
    }
    // Must be read before OnUpdate starts to overwrite the rate; read later, it would be an
    // already reduced value.
    if (SpeedVFX) _particlesCount = SpeedVFX->RateOverTime();
}

void Character::OnStart() {
    // The first OnUpdate writes this to the x position, so the run starts in the right lane
    // wherever the object was placed.
    _currentShift = RightEdgeLane();
    GameplayManager* manager = GameplayManager::Instance();
    if (!manager)
        throw std::runtime_error("Character needs a GameplayManager in the scene to follow the run: add a GameplayManager component");
    Engine::Ref<Character> self(this);
    manager->OnStartPlaying.AddListener([self] {
        if (!self) return;
        // Called directly because enabling the input over a held pointer fires no OnTapStart. The
        // character therefore sets off even when nothing is held.
        self->StartMoving();
        if (self->CachedCharacterInput) self->CachedCharacterInput->SetEnabled(true);
    });
    auto finish = [self] {
        if (!self) return;
        self->StopMoving();
        if (self->CachedCharacterInput) self->CachedCharacterInput->SetEnabled(false);
    };
    manager->OnDefeat.AddListener(finish);
    manager->OnVictory.AddListener(finish);
    // SetIsSliced and ScaleDownPiece both read these values. A piece without a root keeps the
    // defaults, offset 0 and scale 1.
    for (CharacterPiece& piece : Pieces) {
        if (!piece.PieceRoot) continue;
        const Engine::Transform& t = piece.PieceRoot->GetTransform();
        piece.SetInitialOffset(t.LocalPosition());
        piece.SetInitialScale(t.LocalScale());
    }
    StartRoutine(DisableTargetCam());
}

void Character::OnUpdate() {
    Engine::Transform& transform = GetTransform();
    const CharacterInput* input = CachedCharacterInput.Get();
    // A running shift tween owns _currentShift; drags are ignored meanwhile so that the two do not
    // overwrite each other.
    if (input && input->IsTap() && !_shiftChangeTween.IsActive()) {
        // InputDelta is a fraction of the screen width times Sensitivity, added as world units: a
        // drag over a quarter of the screen at Sensitivity 8 moves the character by 2.
        const float shifted = _currentShift + input->InputDelta().x;
        const auto [left, right] = EdgeLanes();
        // Lower bound first: on a track narrower than a cube the left lane wins below it.
        _currentShift = shifted < left ? left : (shifted > right ? right : shifted);
    }
    Engine::Vector3 p = transform.Position();
    p.x = _currentShift;
    p.z += _currentSpeed * Engine::Time::DeltaTime();
    transform.SetPosition(p);
    if (SpeedVFX) {
        // 0 at the contact speed or below, the configured rate at full speed.
        const float low = MoveSpeed * SlowdownFactor, high = MoveSpeed;
        // With MoveSpeed 3.33 and SlowdownFactor 0.5, low is 1.665, and a speed of 2.4975 gives t
        // = 0.5. The equality test avoids a division by zero when SlowdownFactor is 1.
        const float t = low == high ? 0.0f : std::clamp((_currentSpeed - low) / (high - low), 0.0f, 1.0f);
        SpeedVFX->SetRateOverTime(t * _particlesCount);
    }
}

// The tween begins at the speed reached so far, so a release halfway through a speed-up slows down
// without a jump. SetLink ties the tween to this component, because the lambdas hold a plain this.
void Character::TweenSpeed(float target, float duration, Engine::Ease ease) {
    if (_speedChangeTween.IsActive()) _speedChangeTween.Kill();
    _speedChangeTween = Engine::Tween::To([this] { return _currentSpeed; }, [this](float v) { _currentSpeed = v; },
                                          target, duration)
                            .Ease(ease)
                            .SetLink(*this);
}

void Character::StartMoving() { TweenSpeed(MoveSpeed, AccTime, AccEase); }
void Character::StopMoving() { TweenSpeed(0.0f, DecTime, DecEase); }

void Character::Slowdown() {
    // A speed tween left running would overwrite the value set below on its next step.
    if (_speedChangeTween.IsActive()) _speedChangeTween.Kill();
    _currentSpeed = MoveSpeed * SlowdownFactor;
}

void Character::ShiftTo(float target) {
    if (_shiftChangeTween.IsActive()) _shiftChangeTween.Kill();
    _targetShift = target;
    // Duration follows distance: from -1.5 to 1.5 at ShiftSpeed 6.66 takes about 0.45 seconds.
    // ShiftSpeed must be above zero.
    const float duration = std::abs(_targetShift - GetTransform().Position().x) / ShiftSpeed;
    _shiftChangeTween = Engine::Tween::To([this] { return _currentShift; }, [this](float v) { _currentShift = v; },
                                          _targetShift, duration)
                            .Ease(ShiftEase)
                            .SetLink(*this);
}

void Character::ShiftToMiddle() { ShiftTo(TrackCentre()); }
void Character::ShiftToRight() { ShiftTo(RightEdgeLane()); }
void Character::ShiftToLeft() { ShiftTo(LeftEdgeLane()); }

void Character::Shift(Engine::Vector2 inputDelta) {
    if (inputDelta.x > 0) ShiftToRight();
    else if (inputDelta.x < 0) ShiftToLeft();
}

void Character::StartContact(Obstacle& obstacle) {
    if (_shiftChangeTween.IsActive()) _shiftChangeTween.Complete();
    const float x = obstacle.GetTransform().Position().x;
    if (x > 0) ShiftToRight();
    else if (x < 0) ShiftToLeft();
    else ShiftToMiddle();
    Slice(obstacle);
    Slowdown();
    // Disabling clears the tap without firing OnTapEnd, so StopMoving does not replace the speed
    // that Slowdown has just set.
    if (CachedCharacterInput) CachedCharacterInput->SetEnabled(false);
    Engine::Haptics::PlayHaptic(Engine::HapticKind::HeavyImpact, true, true, this, -1);
    StartRoutine(StartHapticDelayed(ContinuousHapticDelay + static_cast<float>(Engine::Haptics::HeavyDuration()) / 1000000.0f));
}

void Character::EndContact(Obstacle& obstacle) {
    // Must come before DisablePieces: a shrink routine still running would flatten the pose that
    // SetIsSliced restores.
    StopAllRoutines();
    DisablePieces(obstacle);
    // Enabled before IsTap is read, since a disabled input reports no tap and OnEnable picks up a
    // pointer that is still held.
    if (CachedCharacterInput) CachedCharacterInput->SetEnabled(true);
    if (CachedCharacterInput && CachedCharacterInput->IsTap()) StartMoving();
    else StopMoving();
    Engine::Haptics::AndroidCancelVibrations();
}

// Indexes outside Pieces are skipped, as are pieces sliced in an earlier contact; neither is
// announced. A piece without a root is announced, though its routine ends at once.
void Character::Slice(Obstacle& obstacle) {
    const int count = static_cast<int>(Pieces.size());
    for (int index : obstacle.PieceIndexes) {
        if (index < 0 || index >= count) continue;
        if (Pieces[static_cast<std::size_t>(index)].IsSliced()) continue;
        StartRoutine(ScaleDownPiece(index));
        AnyPieceSliceStarted(*this, index);
    }
}

// Marks wrongly hit pieces as well as right ones, which is what lets AllSlicesAreCorrect tell them
// apart afterwards.
void Character::DisablePieces(Obstacle& obstacle) {
    const int count = static_cast<int>(Pieces.size());
    for (int index : obstacle.PieceIndexes) {
        if (index < 0 || index >= count) continue;
        Pieces[static_cast<std::size_t>(index)].SetIsSliced(true);
    }
}

Engine::Routine Character::DisableTargetCam() {
    co_await Engine::EndOfFrame();
    if (TargetCam) TargetCam->SetActive(false);
}

Engine::Routine Character::ScaleDownPiece(int index) {
    const float startZ = GetTransform().Position().z;
    // Held as a Ref because the object may go away between frames; the loop tests it again on
    // every pass.
    const Engine::Ref<Engine::SceneObject> root = Pieces[static_cast<std::size_t>(index)].PieceRoot;
    if (!root) co_return;  // nothing to shrink
    const float startHeight = root->GetTransform().LocalScale().y;
    while (root && static_cast<std::size_t>(index) < Pieces.size()) {
        // Shrinking follows distance, not time, so it halts if the character does. After 1 unit f
        // is 0.5: half the height, and z moved back by 0.5. After 2 units the height is 0 and z is
        // back by 1.
        const float travelled = std::clamp((GetTransform().Position().z - startZ) * 0.5f, 0.0f, 1.0f);
        const float f = 1.0f - travelled;
        Engine::Transform& t = root->GetTransform();
        Engine::Vector3 scale = t.LocalScale();
        scale.y = f * startHeight;
        t.SetLocalScale(scale);
        Engine::Vector3 position = t.LocalPosition();
        position.z = Pieces[static_cast<std::size_t>(index)].InitialOffset().z - (1.0f - f);
        t.SetLocalPosition(position);
        // Tested after the writes, so the last pass leaves the piece at exactly zero height.
        if (f <= 0) co_return;
        co_await Engine::NextFrame();
    }
}

// EndContact cancels this in two ways: StopAllRoutines ends it while it waits, and
// AndroidCancelVibrations stops a vibration already begun. An intensity of 0.5 becomes 127 of 255.
Engine::Routine Character::StartHapticDelayed(float delay) {
    co_await Engine::WaitSeconds(delay);
    Engine::Haptics::AndroidVibrate(60000, static_cast<int>(HapticIntensity * 255.0f));
}

}  // namespace TheGame
