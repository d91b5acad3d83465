/*
 * Answers the start of a piece's slicing with a flying copy of the piece, sparks, a camera shake
 * and a screen flash. The copies come from a pool built in OnCreate, so slicing creates no
 * objects. The slice handler only launches the effects; OnUpdate then moves, shrinks and retires
 * the flyers and fades the flash. The flyers run on game time and the flash on real time, so a
 * pause freezes only the flyers.
 */
#include "game/SliceFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/ApplicationSettingsBase.h"
#include "game/Character.h"
#include "game/Track.h"

namespace TheGame {

void SliceFeedback::OnCreate() {
    Engine::Scene* scene = GetSceneObject().GetScene();
    if (!scene) return;
    // A negative PoolSize counts as 0; the pool is then empty and slices launch no flyer.
    for (int i = 0; i < std::max(PoolSize, 0); ++i) {
        Engine::SceneObject& o = scene->CreateObject("Flyer " + std::to_string(i), &GetTransform());
        Flyer f;
        f.object = Engine::Ref<Engine::SceneObject>(&o);
        f.renderer = Engine::Ref<Engine::MeshRenderer>(&o.AddComponent<Engine::MeshRenderer>());
        o.SetActive(false);
        _flyers.push_back(f);
    }
    SetFlash(0);
}

void SliceFeedback::OnEnable() {
    // Subscribed only while enabled, so a disabled component launches nothing new.
    _slices = Character::AnyPieceSliceStarted.Subscribe([this](Character& c, int i) { OnPieceSliceStarted(c, i); });
}

void SliceFeedback::OnDisable() { _slices.Reset(); }

int SliceFeedback::Flying() const {
    return int(std::count_if(_flyers.begin(), _flyers.end(), [](const Flyer& f) { return f.flying; }));
}

void SliceFeedback::SetFlash(float alpha) {
    _flash = std::max(alpha, 0.0f);
    if (!Flash) return;
    Flash->alpha = _flash;
    Flash->GetSceneObject().SetActive(_flash > 0);
}

void SliceFeedback::OnPieceSliceStarted(Character& character, int index) {
    if (index < 0 || std::size_t(index) >= character.Pieces.size()) return;
    Engine::SceneObject* piece = character.Pieces[std::size_t(index)].PieceRoot.Get();
    if (!piece) return;
    const Engine::Vector3 at = piece->GetTransform().Position();
    // The piece flies off to the side of the track it is not pushed to.
    float side = 1;
    if (Track* track = Track::Instance()) side = at.x > track->GetTransform().Position().x ? 1.0f : -1.0f;
    else side = at.x > 0 ? 1.0f : -1.0f;

    if (!_flyers.empty()) {
        // Takes an idle flyer first; when all are busy, the one launched longest ago is cut short
        // and reused.
        auto free = std::find_if(_flyers.begin(), _flyers.end(), [](const Flyer& f) { return !f.flying && f.object; });
        if (free == _flyers.end())
            free = std::min_element(_flyers.begin(), _flyers.end(),
                                    [](const Flyer& a, const Flyer& b) { return a.launched < b.launched; });
        Flyer& f = *free;
        // The fallback choice does not check its object, so a destroyed one is caught here.
        if (f.object && f.renderer) {
            const auto* source = piece->GetComponent<Engine::MeshRenderer>();
            f.renderer->Material = source ? source->Material : Engine::Ref<Engine::Material>();
            f.renderer->Color = source ? source->EffectiveColor() : Engine::Color::White();
            Engine::Transform& t = f.object->GetTransform();
            t.SetPosition(at);
            t.SetRotation(piece->GetTransform().Rotation());
            // Kept as the full size: OnUpdate shrinks from it each frame, so the shrinking does
            // not compound.
            f.scale = piece->GetTransform().LossyScale();
            t.SetLocalScale(f.scale);
            // For a piece at x 2 on a track at x 0, side is -1, so a FlyVelocity.x of 3 becomes
            // -3.
            f.velocity = {FlyVelocity.x * side, FlyVelocity.y, FlyVelocity.z};
            // The rotation in OnUpdate needs an axis of unit length; its z part flips with the
            // side, mirroring the spin.
            f.spinAxis = glm::normalize(Engine::Vector3(0.3f, 0.2f, -side));
            f.age = 0;
            f.flying = true;
            // The rising number gives the launch order that the reuse above compares.
            f.launched = ++_launches;
            f.object->SetActive(true);
        }
    }
    if (Sparks && SparkCount > 0) {
        Sparks->GetTransform().SetPosition(at);
        Sparks->Emit(SparkCount);
    }
    if (Varrow::ApplicationSettingsBase::Instance().AnimMenus()) {
        if (Shaker) Shaker->Shake(ShakeAmplitude, ShakeTime);
        // Taking the larger value keeps a new slice from dimming a flash that is still brighter.
        if (Flash && FlashTime > 0) SetFlash(std::max(_flash, FlashAlpha));
    }
}

void SliceFeedback::OnUpdate() {
    const float dt = Engine::Time::DeltaTime();
    for (Flyer& f : _flyers) {
        if (!f.flying || !f.object) continue;
        f.age += dt;
        // Ending here first keeps the remaining share below positive, and a FlyTime of 0 never
        // reaches the division.
        if (f.age >= FlyTime) {
            f.flying = false;
            f.object->SetActive(false);
            continue;
        }
        Engine::Transform& t = f.object->GetTransform();
        f.velocity.y -= Gravity * dt;
        t.SetPosition(t.Position() + f.velocity * dt);
        t.SetRotation(glm::angleAxis(glm::radians(FlySpin * dt), f.spinAxis) * t.Rotation());
        const float left = 1 - f.age / FlyTime;
        // The root holds the size up early and drops it late: with a quarter of the time left, the
        // flyer is still half its size.
        t.SetLocalScale(f.scale * std::sqrt(left));
    }
    // Falls evenly by FlashAlpha per FlashTime: with 0.4 and 0.2 seconds, a frame of 0.05 seconds
    // takes off 0.1. A FlashTime of 0 or less clears it at once.
    if (_flash > 0) SetFlash(FlashTime > 0 ? _flash - FlashAlpha * Engine::Time::UnscaledDeltaTime() / FlashTime : 0);
}

}  // namespace TheGame
