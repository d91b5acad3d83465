/*
 * Turns keyframed tracks into values and writes them to scene objects. Reading a track checks its
 * value sizes and key order, and Sample and Length then rely on that order without testing it
 * again. Apply samples each track at one time and hands the result to ApplyTrack, which finds the
 * target and sets the property. ApplyTrack is static and takes a ready value, so the Animator can
 * blend two samples first and still use the same writing code.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/reflect/EnumInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

int AnimationTrack::ValueSize(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale:
        case AnimatedProperty::LocalEulerAngles: return 3;
        case AnimatedProperty::Alpha: return 1;
        case AnimatedProperty::Color: return 4;
    }
    return 0;
}

namespace {
Vector4 ToVec(const std::vector<float>& v) {
    Vector4 out(0);
    for (std::size_t i = 0; i < v.size() && i < 4; ++i) out[int(i)] = v[i];
    return out;
}
}  // namespace

// A time equal to a later key's time moves on to the span after it, so two keys at one time make a
// step. With keys 0:0, 1:5 and 1:9, time 0.5 gives 2.5 and time 1 gives 9.
Vector4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return Vector4(0);
    if (time <= keys.front().time) return ToVec(keys.front().value);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time < keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            const float w = span > 0 ? (time - a.time) / span : 1.0f;
            return glm::mix(ToVec(a.value), ToVec(b.value), w);
        }
    }
    return ToVec(keys.back().value);
}

// A positive length wins even over later keys. With length 0 and tracks ending at 0.25 and 0.4,
// the result is 0.4; without keys it is 0.
float AnimationClip::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (const auto& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    return end;
}

void AnimationClip::ApplyTrack(SceneObject& root, const AnimationTrack& track, const Vector4& v) {
    SceneObject* target = &root;
    if (!track.path.empty()) {
        Transform* t = root.GetTransform().Find(track.path);
        if (!t) return;  // a missing target is skipped, as a renamed child would be
        target = &t->GetSceneObject();
    }
    switch (track.property) {
        case AnimatedProperty::LocalPosition: target->GetTransform().SetLocalPosition({v.x, v.y, v.z}); break;
        case AnimatedProperty::LocalScale: target->GetTransform().SetLocalScale({v.x, v.y, v.z}); break;
        case AnimatedProperty::LocalEulerAngles: target->GetTransform().SetLocalRotation(EulerDegrees({v.x, v.y, v.z})); break;
        case AnimatedProperty::Alpha:
            if (auto* g = target->GetComponent<CanvasGroup>()) g->alpha = v.x;
            break;
        case AnimatedProperty::Color:
            if (auto* g = target->GetComponent<Graphic>()) g->color = {v.x, v.y, v.z, v.w};
            break;
    }
}

void AnimationClip::Apply(SceneObject& root, float time) const {
    for (const auto& track : tracks) ApplyTrack(root, track, track.Sample(time));
}

// The fields are read first because the expected value size depends on the property. Equal key
// times pass.
void Codec<AnimationTrack>::Read(const Json& j, AnimationTrack& out, ReadContext& ctx) {
    ReadFields(StructType<AnimationTrack>(), j, &out, ctx);
    const std::size_t size = std::size_t(AnimationTrack::ValueSize(out.property));
    auto keysStep = ctx.Enter("keys");
    for (std::size_t k = 0; k < out.keys.size(); ++k) {
        auto keyStep = ctx.Enter(k);
        if (k > 0 && out.keys[k].time < out.keys[k - 1].time) {
            auto s = ctx.Enter("time");
            ctx.Fail("a time no earlier than the key before");
        }
        if (out.keys[k].value.size() != size) {
            auto s = ctx.Enter("value");
            ctx.Fail(fmt::format("{} number{} for {}", size, size == 1 ? "" : "s", EnumName(out.property)));
        }
    }
}

}  // namespace Engine
