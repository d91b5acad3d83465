/*
 * Places the camera once a frame from the target's position, then adds any shake, then turns it,
 * each step building on the one before. The target and its column height are cached together and
 * looked up again only when the target is gone or inactive. Shake only stores values, which the
 * late update uses up.
 */
#include "game/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "game/Character.h"
#include "game/SceneReloader.h"

namespace TheGame {

namespace {
// Depth-first search that returns the first match; an inactive object hides its whole subtree.
Engine::SceneObject* FindTagged(Engine::Transform& t, const std::string& tag) {
    Engine::SceneObject& o = t.GetSceneObject();
    if (!o.ActiveInHierarchy()) return nullptr;
    if (o.Tag() == tag) return &o;
    for (Engine::Transform* child : t.Children())
        if (Engine::SceneObject* found = FindTagged(*child, tag)) return found;
    return nullptr;
}
}  // namespace

void FollowCamera::OnLateUpdate() {
    if (!_target || !_target->ActiveInHierarchy()) {
        _target = {};
        for (Engine::Scene* scene : Engine::Runtime::Current().LoadedScenes())
            for (Engine::Transform* root : scene->RootTransforms())
                if (Engine::SceneObject* found = FindTagged(*root, TargetTag)) {
                    _target = Engine::Ref<Engine::SceneObject>(found);
                    break;
                }
        if (!_target) return;
        // The height is measured only here, so it keeps its value while pieces change during the
        // run. It is the highest piece top: local y 3.5 with scale 1 gives 4.
        _columnHeight = 0;
        if (const auto* character = _target->GetComponent<Character>())
            for (const auto& piece : character->Pieces)
                if (piece.PieceRoot) {
                    const Engine::Transform& t = piece.PieceRoot->GetTransform();
                    _columnHeight = std::max(_columnHeight, t.LocalPosition().y + std::abs(t.LocalScale().y) * 0.5f);
                }
    }
    const Engine::Vector3 p = _target->GetTransform().Position();
    const Engine::Vector3 offset = FramedOffset();
    GetTransform().SetPosition({p.x * FollowX + offset.x, p.y + offset.y, p.z + offset.z});
    // The position was set afresh above, so the wobble never adds up from frame to frame.
    if (_shakeLeft > 0) {
        _shakeLeft = std::max(0.0f, _shakeLeft - Engine::Time::DeltaTime());
        const float k = _shakeAmplitude * (_shakeLeft / _shakeTime);
        const float t = Engine::Time::Seconds();
        GetTransform().SetPosition(GetTransform().Position() +
                                   Engine::Vector3(std::sin(t * 61.0f), std::cos(t * 47.0f), 0) * k);
    }
    if (LookAhead > 0) {
        const float ahead = LookAhead + LookAheadPerHeight * std::max(0.0f, _columnHeight - BaseHeight);
        const Engine::Vector3 at{p.x * FollowX, p.y + LookHeight, p.z + ahead};
        const Engine::Vector3 dir = at - GetTransform().Position();
        // Normalizing a zero-length direction would give NaN, so the old rotation stays.
        if (glm::length(dir) > 1e-4f) GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(dir), Engine::Vector3(0, 1, 0)));
    }
}

void FollowCamera::Shake(float amplitude, float duration) {
    if (duration <= 0 || amplitude <= 0) return;
    // Compares with the strength left now: 0.4 over 1 s, half done, counts as 0.2, so 0.1 is
    // ignored and 0.3 takes over.
    if (_shakeLeft > 0 && _shakeAmplitude * _shakeLeft / _shakeTime > amplitude) return;
    _shakeAmplitude = amplitude;
    _shakeTime = _shakeLeft = duration;
}

Engine::Vector3 FollowCamera::FramedOffset() const {
    // With BaseHeight 4, a column of 6 adds OffsetPerHeight twice; a shorter one adds nothing.
    return Offset + OffsetPerHeight * std::max(0.0f, _columnHeight - BaseHeight);
}

}  // namespace TheGame
