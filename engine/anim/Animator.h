#pragma once
// Animator: plays an AnimatorController on its object.
//
// Each update (the animator system calls it at FrameStage::AfterUpdate with
// the scaled or unscaled frame time, by `updateMode`), layer by layer:
//  1. a transition whose time is up ends: the old state exits;
//  2. transitions are evaluated: while in a transition only any-state ones
//     (they interrupt: the running transition ends at once first); else
//     any-state ones, then the current state's, in list order. The first
//     that holds fires and consumes its trigger. With duration 0 the state
//     changes at once (exit, then enter); else the target enters and the
//     layer is in a transition until the duration has passed;
//  3. the current state's time (and the next state's) advances;
//  4. the behaviours of the current state, then of the next one, update;
//  5. the clips are applied: the current state's, blended into the next
//     state's by the transition's progress. Later layers write over earlier ones.
// Play() changes state at once and applies the pose within the call.
// With keepAnimatorStateOnDisable off, disabling resets every layer to its
// default state and clears the triggers.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/ObjectCast.h"
#include "engine/core/Service.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
constexpr auto EnumMembers(AnimatorUpdateMode) {
    return std::to_array<Engine::EnumMember<AnimatorUpdateMode>>(
        {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
}

// The record of a layer's current or next state. An empty record (no state)
// has `valid` false and hashes 0.
struct AnimatorStateInfo {
    bool valid = false;
    std::string name;
    int fullPathHash = 0;
    int shortNameHash = 0;
    float length = 0;          // seconds
    float normalizedTime = 0;  // 1 = the end of the state's length; grows past 1
    float speed = 1;

    // True for the state's name or its full path "Layer.State".
    bool IsName(std::string_view n) const;
};

// Creates a state behaviour of a registered type, or null.
std::unique_ptr<StateMachineBehaviour> CreateStateBehaviour(const std::string& type);

class Animator : public Component {
public:
    Ref<AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;
    float speed = 1;

    ~Animator() override;

    static int StringToHash(std::string_view name);

    AnimatorUpdateMode UpdateMode() const { return updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode = mode; }
    bool KeepAnimatorStateOnDisable() const { return keepAnimatorStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepAnimatorStateOnDisable = keep; }
    AnimatorController* RuntimeAnimatorController() const { return controller.Get(); }
    void SetController(AnimatorController* c);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

    // Moves `layer` (-1: the first layer that has the state) to the state at
    // `normalizedTime`, at once. An unknown state logs one error line.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    bool HasState(int layer, std::string_view state) const;

    int LayerCount() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Advances by `deltaTime` seconds (the animator system calls it each frame).
    void Update(float deltaTime);

    // This animator's behaviour instances of type T, layer by layer, state by state.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        Bind();
        for (const auto& layer : _behaviours)
            for (const auto& state : layer)
                for (const auto& b : state)
                    if (auto* t = ObjectCast<T>(b.get())) out.push_back(t);
        return out;
    }

    template <class B>
    static void Describe(B& t) {
        t.Field("controller", &Animator::controller);
        t.Field("updateMode", &Animator::updateMode);
        t.Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
        t.Field("speed", &Animator::speed);
        t.Method("SetTrigger", &Animator::SetTrigger);
        t.Method("ResetTrigger", &Animator::ResetTrigger);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int current = -1;
        float currentTime = 0;  // seconds in the state
        int next = -1;
        float nextTime = 0;
        float elapsed = 0;  // seconds into the transition
        float duration = 0;
        bool pendingEnter = true;  // the default state has not been entered yet
    };

    // Builds the runtime state for the controller when it changed; false without one.
    bool Bind() const { return (_bound && controller.Get() == _bound) || Rebind(); }
    bool Rebind() const;
    void Reset() const;
    AnimatorStateInfo Info(int layer, int state, float time) const;
    void Enter(int layer, int state);
    void Exit(int layer, int state, float time);
    void UpdateBehaviours(int layer, int state, float time);
    void FinishTransition(int layer);
    void StartTransition(int layer, int to, float duration);
    bool EvaluateTransitions(int layer);
    void ApplyPose();
    // Writes one track's value; the animator's own object's canvas group is
    // found once, not at every write.
    void ApplyTrack(SceneObject& root, const AnimationTrack& track, const Vector4& value);
    void ApplyClip(SceneObject& root, const AnimationClip& clip, float time);

    // The transitions a state of a layer may take, in the order they are
    // tested (any-state ones first, then the state's own), with their target
    // and trigger as indexes: resolved once, so the per-frame test compares
    // integers instead of names.
    struct BoundTransition {
        int index = 0;     // in the layer's transitions
        int to = -1;
        int trigger = -1;  // -1: none; -2: a name that is not a parameter (never fires)
    };
    struct StateTransitions {
        std::vector<BoundTransition> list;
        std::size_t fromAny = 0;  // the first `fromAny` of the list are any-state ones
    };
    const StateTransitions& Transitions(int layer, int state) const;

    // Mutable: queries bind lazily to the controller.
    mutable const AnimatorController* _bound = nullptr;
    mutable std::vector<LayerState> _layers;
    mutable std::vector<bool> _triggers;
    mutable std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> _behaviours;
    struct LayerTransitions {
        std::size_t count = 0;  // the layer's transitions when resolved
        std::vector<StateTransitions> states;
    };
    mutable std::vector<LayerTransitions> _transitions;
    Ref<CanvasGroup> _ownGroup;
};

// The runtime service that advances every enabled animator at FrameStage::AfterUpdate.
class AnimatorSystem : public Service {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void OnStage(FrameStage stage) override;
    StageMask Stages() const override { return StageBit(FrameStage::AfterUpdate); }

private:
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<Animator>> _snapshot;  // the list a stage walks
};

}  // namespace Engine
