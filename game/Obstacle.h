#pragma once
// Obstacle: a cutter on a trigger volume that slices the character's pieces
// listed in PieceIndexes.
//
// Entering (a collider whose object carries a Character): at the first listed
// index in range whose piece is unsliced, the character's StartContact runs
// and ContactParticles play; with no such index nothing happens. Leaving:
// the character's EndContact always runs (it re-enables the input and marks
// the listed pieces sliced), then ContactParticles stop.

#include "engine/core/Object.h"
#include "engine/core/SmallPool.h"
#include "engine/events/Notification.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace TheGame {

class Obstacle : public Engine::Component {
public:
    Engine::PoolVector<int> PieceIndexes;  // a pool block: a level has thousands of obstacles
    Engine::Ref<Engine::ParticleSystem> ContactParticles;  // optional; played while a contact lasts

    // Fired by any obstacle right after a contact started (CutterSounds turns
    // it into a scene event).
    static inline Engine::Notification<> AnyContactStarted;

    template <class B>
    static void Describe(B& t) {
        t.Field("PieceIndexes", &Obstacle::PieceIndexes);
        t.Field("ContactParticles", &Obstacle::ContactParticles);
    }

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace TheGame
