#pragma once
// SliceFeedback: what a cut looks and feels like. When a piece starts to
// shrink at a cutter (Character::AnyPieceSliceStarted):
//   - a flyer, a copy of the piece from a pool of PoolSize made when the
//     component is created, breaks off the column and flies away to the
//     cutter's open side (FlyVelocity, x mirrored to the side), spinning by
//     FlySpin degrees a second, falling by Gravity and shrinking away over
//     FlyTime, then goes back to the pool (none free: the oldest is reused);
//   - Sparks bursts SparkCount sparks at the cut;
//   - the camera (Shaker) shakes by ShakeAmplitude for ShakeTime, and Flash
//     (the group of a full-screen white image) flashes to FlashAlpha and
//     fades over FlashTime. With the menu animations switched off there is
//     no shake and no flash: they move or light up the whole screen. The
//     flyer and the sparks stay: they show, in the world, which piece was
//     cut and where it went, as the shrinking piece does.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/events/Notification.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "game/FollowCamera.h"

namespace TheGame {

class Character;

class SliceFeedback : public Engine::Component {
public:
    int PoolSize = 6;
    float FlyTime = 0.8f;
    Engine::Vector3 FlyVelocity{6, 6, 3};
    float FlySpin = 540;
    float Gravity = 25;
    Engine::Ref<Engine::ParticleSystem> Sparks;
    int SparkCount = 24;
    Engine::Ref<FollowCamera> Shaker;
    float ShakeAmplitude = 0.35f;
    float ShakeTime = 0.2f;
    Engine::Ref<Engine::CanvasGroup> Flash;
    float FlashAlpha = 0.3f;
    float FlashTime = 0.15f;

    // Flyers in the air now.
    int Flying() const;

    template <class B>
    static void Describe(B& t) {
        t.Field("PoolSize", &SliceFeedback::PoolSize);
        t.Field("FlyTime", &SliceFeedback::FlyTime);
        t.Field("FlyVelocity", &SliceFeedback::FlyVelocity);
        t.Field("FlySpin", &SliceFeedback::FlySpin);
        t.Field("Gravity", &SliceFeedback::Gravity);
        t.Field("Sparks", &SliceFeedback::Sparks);
        t.Field("SparkCount", &SliceFeedback::SparkCount);
        t.Field("Shaker", &SliceFeedback::Shaker);
        t.Field("ShakeAmplitude", &SliceFeedback::ShakeAmplitude);
        t.Field("ShakeTime", &SliceFeedback::ShakeTime);
        t.Field("Flash", &SliceFeedback::Flash);
        t.Field("FlashAlpha", &SliceFeedback::FlashAlpha);
        t.Field("FlashTime", &SliceFeedback::FlashTime);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Flyer {
        Engine::Ref<Engine::SceneObject> object;
        Engine::Ref<Engine::MeshRenderer> renderer;
        Engine::Vector3 velocity{0}, spinAxis{1, 0, 0}, scale{1};
        float age = 0;
        bool flying = false;
        unsigned launched = 0;
    };
    void OnPieceSliceStarted(Character& character, int index);
    void SetFlash(float alpha);

    std::vector<Flyer> _flyers;
    unsigned _launches = 0;
    float _flash = 0;
    Engine::ScopedSubscription _slices;
};

}  // namespace TheGame
