#pragma once
// FollowCamera: keeps its object (a camera) at a fixed offset behind and
// above the object tagged TargetTag, which the level places at run time.
// The target is looked up when missing (also after it was destroyed); x
// follows by FollowX (0: stay on the track's line, 1: follow fully), y and z
// follow fully. Runs after the frame's movement (late update).
//
// Framing by the column: the offset is made for a column BaseHeight tall; a
// taller Character column raises it by OffsetPerHeight per unit above that,
// so the rows of cutters past the column stay in view. With LookAhead > 0
// the camera also turns to look at the point LookAhead in front of the
// target at LookHeight (further by LookAheadPerHeight per unit of column
// above BaseHeight), which puts the runner low on the screen.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class Registry;
}

namespace TheGame {

class FollowCamera : public Engine::Component {
public:
    std::string TargetTag = "Player";
    Engine::Vector3 Offset{0, 9, -9};
    float FollowX = 0.5f;
    float BaseHeight = 4;
    Engine::Vector3 OffsetPerHeight{0, 0, 0};
    float LookAhead = 0;
    float LookAheadPerHeight = 0;
    float LookHeight = 0;

    Engine::SceneObject* Target() const { return _target.Get(); }
    // The target's column height (its Character's pieces), 0 without one.
    float ColumnHeight() const { return _columnHeight; }
    // A short shake: the camera wobbles by up to `amplitude`, dying away over
    // `duration` seconds (a stronger shake under way is kept).
    void Shake(float amplitude, float duration);
    bool Shaking() const { return _shakeLeft > 0; }
    // The offset in use: Offset, raised for a column taller than BaseHeight.
    Engine::Vector3 FramedOffset() const;

    template <class B>
    static void Describe(B& t) {
        t.Field("TargetTag", &FollowCamera::TargetTag);
        t.Field("Offset", &FollowCamera::Offset);
        t.Field("FollowX", &FollowCamera::FollowX);
        t.Field("BaseHeight", &FollowCamera::BaseHeight);
        t.Field("OffsetPerHeight", &FollowCamera::OffsetPerHeight);
        t.Field("LookAhead", &FollowCamera::LookAhead);
        t.Field("LookAheadPerHeight", &FollowCamera::LookAheadPerHeight);
        t.Field("LookHeight", &FollowCamera::LookHeight);
    }

protected:
    void OnLateUpdate() override;

private:
    Engine::Ref<Engine::SceneObject> _target;
    float _columnHeight = 0;
    float _shakeAmplitude = 0, _shakeTime = 0, _shakeLeft = 0;
};

}  // namespace TheGame
