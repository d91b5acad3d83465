#pragma once
// AnimationClip: keyframed tracks over a length of seconds, a data asset.
//
//   {"type": "AnimationClip", "name": "PanelIn", "fields": {
//     "length": 0.25, "loop": false,
//     "tracks": [{"path": "", "property": "Alpha", "keys": [{"time": 0, "value": [0]}, ...]},
//                {"path": "Window", "property": "LocalScale", "keys": [...]}]}}
//
// A track targets the animator's object or a descendant by "Child/Grandchild"
// path. Properties and their value sizes: LocalPosition 3, LocalScale 3,
// LocalEulerAngles 3 (degrees, applied z, x, then y),
// Alpha 1 (the CanvasGroup on the target), Color 4 (the Graphic on the target).
// Values between keys are interpolated linearly and held outside them.

#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeBuilder.h"

namespace Engine {

class SceneObject;

enum class AnimatedProperty { LocalPosition, LocalScale, Alpha, Color, LocalEulerAngles };
constexpr auto EnumMembers(AnimatedProperty) {
    return std::to_array<Engine::EnumMember<AnimatedProperty>>({{"LocalPosition", AnimatedProperty::LocalPosition},
                                                                {"LocalScale", AnimatedProperty::LocalScale},
                                                                {"Alpha", AnimatedProperty::Alpha},
                                                                {"Color", AnimatedProperty::Color},
                                                                {"LocalEulerAngles", AnimatedProperty::LocalEulerAngles}});
}

struct Keyframe {
    float time = 0;
    std::vector<float> value;

    template <class B>
    static void Describe(B& t) {
        t.Field("time", &Keyframe::time);
        t.Field("value", &Keyframe::value);
    }
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys;

    // The value at `time`, as four floats (unused ones 0).
    Vector4 Sample(float time) const;
    static int ValueSize(AnimatedProperty p);

    template <class B>
    static void Describe(B& t) {
        t.Field("path", &AnimationTrack::path);
        t.Field("property", &AnimationTrack::property);
        t.Field("keys", &AnimationTrack::keys);
    }
};

// Tracks are checked as they are read: each key holds the property's number
// of values and keys come in time order.
template <>
struct Codec<AnimationTrack> {
    static void Read(const Json& j, AnimationTrack& out, ReadContext& ctx);
    static Json Write(const AnimationTrack& v, WriteContext& ctx) { return WriteFields(StructType<AnimationTrack>(), &v, ctx); }
};

class AnimationClip : public DataAsset {
public:
    float length = 0;  // 0: the time of the last key
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    float Length() const;
    // Writes the tracks' values at `time` to the objects under `root`.
    void Apply(SceneObject& root, float time) const;
    // Writes one value of `track` to its target under `root` (a missing target is skipped).
    static void ApplyTrack(SceneObject& root, const AnimationTrack& track, const Vector4& value);

    template <class B>
    static void Describe(B& t) {
        t.Field("length", &AnimationClip::length);
        t.Field("loop", &AnimationClip::loop);
        t.Field("tracks", &AnimationClip::tracks);
    }
};

}  // namespace Engine
