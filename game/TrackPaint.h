#pragma once
// TrackPaint: shows a DecalsCanvas on the road. The canvas (on this object,
// with the thin collider that splash particles land on) draws into the
// sprite of its TargetSpriteRenderer, which sits unrotated in the x-y plane
// as the mapping frame of track points (x, z) and draws nothing itself;
// Display, lying on the road, shows the same sprite. Display's transform
// must match the mapping frame turned into the x-z plane. Display stays off
// until the first paint: a quad over the whole track costs the software
// rasteriser about a millisecond a frame.

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Varrow::TwoD {
class DecalsCanvas;
}

namespace TheGame {

class TrackPaint : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> Display;

    template <class B>
    static void Describe(B& t) {
        t.Field("Display", &TrackPaint::Display);
    }

protected:
    // After the canvas's own start and late update (it is earlier on this object).
    void OnStart() override;
    void OnLateUpdate() override;

private:
    // Found once: the late update only asks whether it has painted yet.
    Engine::Ref<Varrow::TwoD::DecalsCanvas> _canvas;
};

}  // namespace TheGame
