#pragma once
// FollowCamera: keeps its object (a camera) at a fixed offset behind and
// above the object tagged TargetTag, which the level places at run time.
// The target is looked up when missing (also after it was destroyed); x
// follows by FollowX (0: stay on the track's line, 1: follow fully), y and z
// follow fully. Runs after the frame's movement (late update).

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

    Engine::SceneObject* Target() const { return _target.Get(); }

    template <class B>
    static void Describe(B& t) {
        t.Field("TargetTag", &FollowCamera::TargetTag);
        t.Field("Offset", &FollowCamera::Offset);
        t.Field("FollowX", &FollowCamera::FollowX);
    }

protected:
    void OnLateUpdate() override;

private:
    Engine::Ref<Engine::SceneObject> _target;
};

}  // namespace TheGame
