#pragma once
// AnimatorController: the state machine an Animator plays, a data asset.
//
//   {"type": "AnimatorController", "name": "MenuController", "fields": {
//     "parameters": [{"name": "Open"}, {"name": "Close"}],
//     "layers": [{"name": "Base Layer", "defaultState": "Closed",
//       "states": [{"name": "Closed", "clip": {"asset": "MenuClosed"}},
//                  {"name": "Opening", "clip": {"asset": "MenuOpening"}}, ...],
//       "transitions": [{"from": "", "to": "Opening", "trigger": "Open", "duration": 0},
//                       {"from": "Opening", "to": "Opened", "hasExitTime": true}]}]}}
//
// Parameters are triggers: set by SetTrigger, consumed by the transition they
// fire. A transition leaves `from` (empty: any state) for `to` when its
// trigger is set (if it names one) and, with `hasExitTime`, once the state's
// normalised time reached `exitTime`; `duration` is in seconds (0: at once).
// A state's length is `length`, else its clip's length, else 1 second.
// States may carry state behaviours: {"type": registered type, "fields": {...}};
// each animator gets its own instances (plain value fields only).

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/content/DataAsset.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeBuilder.h"

namespace Engine {

enum class AnimatorParameterType { Trigger };
constexpr auto EnumMembers(AnimatorParameterType) {
    return std::to_array<Engine::EnumMember<AnimatorParameterType>>({{"Trigger", AnimatorParameterType::Trigger}});
}

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;

    template <class B>
    static void Describe(B& t) {
        t.Field("name", &AnimatorParameter::name);
        t.Field("type", &AnimatorParameter::type);
    }
};

// A state behaviour to create for each animator: a registered type and its field values.
struct StateBehaviourSpec {
    std::string type;
    Json fields = Json::object();

    template <class B>
    static void Describe(B& t) {
        t.Field("type", &StateBehaviourSpec::type, Required);
        t.Field("fields", &StateBehaviourSpec::fields);
        t.Shape("a state behaviour {\"type\": name, \"fields\": {...}}");
    }
};
// Read by the field reader, then checked by building one instance.
template <>
struct Codec<StateBehaviourSpec> {
    static void Read(const Json& j, StateBehaviourSpec& out, ReadContext& ctx);
    static Json Write(const StateBehaviourSpec& v, WriteContext&);
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float length = 0;  // 0: the clip's length (1 second without a clip)
    float speed = 1;
    std::vector<StateBehaviourSpec> behaviours;
    // Filled in when the layer is read.
    int fullPathHash = 0;
    int shortNameHash = 0;

    float Length() const;

    template <class B>
    static void Describe(B& t) {
        t.Field("name", &AnimatorState::name);
        t.Field("clip", &AnimatorState::clip);
        t.Field("length", &AnimatorState::length);
        t.Field("speed", &AnimatorState::speed);
        t.Field("behaviours", &AnimatorState::behaviours);
    }
};

struct AnimatorTransition {
    std::string from;  // empty: any state
    std::string to;
    std::string trigger;  // empty: none
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of `from`
    float duration = 0;  // seconds

    bool FromAnyState() const { return from.empty(); }

    template <class B>
    static void Describe(B& t) {
        t.Field("from", &AnimatorTransition::from);
        t.Field("to", &AnimatorTransition::to);
        t.Field("trigger", &AnimatorTransition::trigger);
        t.Field("hasExitTime", &AnimatorTransition::hasExitTime);
        t.Field("exitTime", &AnimatorTransition::exitTime);
        t.Field("duration", &AnimatorTransition::duration);
    }
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    // Index of the state of that name, or -1.
    int FindState(std::string_view state) const;
    int DefaultStateIndex() const;

    template <class B>
    static void Describe(B& t) {
        t.Field("name", &AnimatorLayer::name);
        t.Field("defaultState", &AnimatorLayer::defaultState);
        t.Field("states", &AnimatorLayer::states);
        t.Field("transitions", &AnimatorLayer::transitions);
    }
};
// Layers are checked as they are read: state names unique and not empty,
// the default state and every transition's ends exist, each transition has
// a trigger or an exit time.
template <>
struct Codec<AnimatorLayer> {
    static void Read(const Json& j, AnimatorLayer& out, ReadContext& ctx);
    static Json Write(const AnimatorLayer& v, WriteContext& ctx) { return WriteFields(StructType<AnimatorLayer>(), &v, ctx); }
};

class AnimatorController : public DataAsset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view name) const;
    // Logs transitions whose trigger is not a parameter.
    void OnLoaded() override;

    template <class B>
    static void Describe(B& t) {
        t.Field("parameters", &AnimatorController::parameters);
        t.Field("layers", &AnimatorController::layers);
    }
};

}  // namespace Engine
