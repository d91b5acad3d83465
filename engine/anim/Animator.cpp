/*
 * Plays an AnimatorController's states on a scene object and runs the behaviours attached to them.
 * AnimatorSystem calls Update on each enabled animator once a frame; for each layer, Update ends a
 * finished transition, looks for a new one, advances the times and runs the update hooks, and
 * ApplyPose then writes the clips' values. A layer holds a current state and, during a transition,
 * a next one, both as indices into the bound controller. Hooks are game code that may call back
 * into the animator or destroy it, which is why state is changed before hooks run and references
 * are fetched again afterwards.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ObjectCast.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

namespace {
// Slack for times summed from float steps, which can land just short of their target.
constexpr float kEpsilon = 1e-5f;

// Keeps an exception from one behaviour's hook from stopping the other behaviours and the rest of
// the frame. Only types derived from std::exception are caught.
template <class Fn>
void Guarded(const Animator& animator, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("{} (in a state behaviour's {} on {})", e.what(), hook, animator.GetSceneObject().Name());
    }
}

// Maps a state's normalized time to seconds in the clip. A looping clip keeps the fraction, so
// 2.25 samples at a quarter of the length and exactly 1 is back at the start; other clips hold
// their last pose from 1 on.
float SampleTime(const AnimationClip& clip, float normalized) {
    const float len = clip.Length();
    if (clip.loop) {
        const float f = normalized - std::floor(normalized);
        return f * len;
    }
    return std::clamp(normalized, 0.0f, 1.0f) * len;
}
}  // namespace

// Matches the bare state name as text, or the full path by its hash. An info that is not valid
// matches nothing.
bool AnimatorStateInfo::IsName(std::string_view n) const {
    return valid && (n == name || Animator::StringToHash(n) == fullPathHash);
}

std::unique_ptr<StateMachineBehaviour> CreateStateBehaviour(const std::string& type) {
    const TypeInfo* info = Registry::Current().Find(type);
    if (!info || !info->create) return nullptr;
    std::unique_ptr<Object> object = info->create();
    auto* behaviour = ObjectCast<StateMachineBehaviour>(object.get());
    if (!behaviour) return nullptr;
    // Ownership passes to the returned pointer only after the cast has succeeded; on the failing
    // path above, the first pointer still deletes the object.
    object.release();
    return std::unique_ptr<StateMachineBehaviour>(behaviour);
}

Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // Bytes are taken as unsigned so that those above 127 hash the same whether or not char is
    // signed. The result may be negative: "a" gives -468965076.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(AnimatorController* c) {
    controller = c;
    Bind();
}

// Does nothing while the controller is the same object. Otherwise it drops all state tied to the
// old one, since layer, state and parameter indices mean nothing in another controller. With no
// controller everything stays empty and the result is false.
bool Animator::Rebind() const {
    const AnimatorController* c = controller.Get();
    if (c == _bound && c) return true;
    _bound = c;
    _layers.clear();
    _triggers.clear();
    _behaviours.clear();
    _transitions.clear();
    if (!c) return false;
    _triggers.assign(c->parameters.size(), false);
    _layers.resize(c->layers.size());
    _behaviours.resize(c->layers.size());
    _transitions.resize(c->layers.size());
    for (std::size_t l = 0; l < c->layers.size(); ++l) {
        const auto& layer = c->layers[l];
        _layers[l].current = layer.DefaultStateIndex();
        _behaviours[l].resize(layer.states.size());
        for (std::size_t s = 0; s < layer.states.size(); ++s)
            for (const auto& spec : layer.states[s].behaviours) {
                // Each animator gets its own behaviour instances, so fields in a behaviour are not
                // shared between animators using the same controller.
                auto b = CreateStateBehaviour(spec.type);
                if (!b) continue;
                const TypeInfo* type = Registry::Current().Find(spec.type);
                ReadContext ctx(c->Name());
                try {
                    ReadFields(*type, spec.fields, type->cast(b.get()), ctx);
                } catch (const std::exception& e) {
                    Log::Error("{} (state behaviour of '{}' in controller '{}')", e.what(), layer.states[s].name, c->Name());
                    // Drops only the behaviour whose fields could not be read; the state and its
                    // other behaviours are kept.
                    continue;
                }
                _behaviours[l][s].push_back(std::move(b));
            }
    }
    return true;
}

// Goes back to the default states with no triggers set. The behaviour instances are kept and no
// OnStateExit is called.
void Animator::Reset() const {
    if (!_bound) return;
    std::fill(_triggers.begin(), _triggers.end(), false);
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        _layers[l] = LayerState{};
        _layers[l].current = _bound->layers[l].DefaultStateIndex();
    }
}

// Gives the transitions that can leave a state, with names already resolved to indices so that the
// search in each update compares no strings. The lists are built for the whole layer at once and
// reused while its state and transition counts stay the same.
const Animator::StateTransitions& Animator::Transitions(int layer, int state) const {
    const AnimatorLayer& def = _bound->layers[std::size_t(layer)];
    LayerTransitions& bound = _transitions[std::size_t(layer)];
    if (bound.states.size() == def.states.size() && bound.count == def.transitions.size())
        return bound.states[std::size_t(state)];
    // First use, or the controller's layer was edited since.
    bound.count = def.transitions.size();
    bound.states.assign(def.states.size(), {});
    auto resolve = [&](std::size_t i) {
        const AnimatorTransition& t = def.transitions[i];
        BoundTransition b;
        b.index = int(i);
        b.to = def.FindState(t.to);
        if (!t.trigger.empty()) {
            b.trigger = _bound->FindParameter(t.trigger);
            // Marks a trigger that is not among the parameters. EvaluateTransitions skips such a
            // transition, while one that names no trigger needs none to fire.
            if (b.trigger < 0) b.trigger = -2;
        }
        return b;
    };
    // Any-state transitions come first, so they win over the state's own, and fromAny counts them.
    // For transitions A to B, any to C and A to D, state A gets any to C, A to B, A to D with
    // fromAny 1.
    for (std::size_t s = 0; s < def.states.size(); ++s) {
        StateTransitions& st = bound.states[s];
        for (std::size_t i = 0; i < def.transitions.size(); ++i)
            if (def.transitions[i].FromAnyState()) st.list.push_back(resolve(i));
        st.fromAny = st.list.size();
        for (std::size_t i = 0; i < def.transitions.size(); ++i)
            if (!def.transitions[i].FromAnyState() && def.transitions[i].from == def.states[s].name)
                st.list.push_back(resolve(i));
    }
    return bound.states[std::size_t(state)];
}

// The trigger stays set until a transition uses it up, ResetTrigger clears it, or the animator is
// reset or given another controller.
void Animator::SetTrigger(const std::string& name) {
    if (!Bind()) return;
    const int i = _bound->FindParameter(name);
    if (i < 0) {
        Log::Error("animator on {}: no parameter '{}' in controller '{}'", GetSceneObject().Name(), name, _bound->Name());
        return;
    }
    _triggers[std::size_t(i)] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (!Bind()) return;
    const int i = _bound->FindParameter(name);
    if (i < 0) {
        Log::Error("animator on {}: no parameter '{}' in controller '{}'", GetSceneObject().Name(), name, _bound->Name());
        return;
    }
    _triggers[std::size_t(i)] = false;
}

// Unlike SetTrigger, an unknown name is not logged and simply reads as false.
bool Animator::GetTrigger(const std::string& name) const {
    if (!Bind()) return false;
    const int i = _bound->FindParameter(name);
    return i >= 0 && _triggers[std::size_t(i)];
}

int Animator::LayerCount() const { return Bind() ? int(_layers.size()) : 0; }

bool Animator::HasState(int layer, std::string_view state) const {
    if (!Bind() || layer < 0 || layer >= int(_layers.size())) return false;
    return _bound->layers[std::size_t(layer)].FindState(state) >= 0;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!_bound || state < 0) return info;
    const AnimatorState& s = _bound->layers[std::size_t(layer)].states[std::size_t(state)];
    info.valid = true;
    info.name = s.name;
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.length = s.Length();
    info.normalizedTime = time / info.length;
    info.speed = s.speed;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!Bind() || layer < 0 || layer >= int(_layers.size())) return {};
    const auto& L = _layers[std::size_t(layer)];
    return Info(layer, L.current, L.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!Bind() || layer < 0 || layer >= int(_layers.size())) return {};
    const auto& L = _layers[std::size_t(layer)];
    return Info(layer, L.next, L.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    if (!Bind() || layer < 0 || layer >= int(_layers.size())) return false;
    return _layers[std::size_t(layer)].next >= 0;
}

void Animator::Enter(int layer, int state) {
    if (_behaviours[std::size_t(layer)][std::size_t(state)].empty()) return;  // most states have none
    const AnimatorStateInfo info = Info(layer, state, 0);
    // The Ref is tested again before each call that passes the controller, as an earlier hook may
    // have destroyed it.
    const Ref<AnimatorController> c(const_cast<AnimatorController*>(_bound));
    for (auto& b : _behaviours[std::size_t(layer)][std::size_t(state)]) {
        Guarded(*this, "OnStateEnter", [&] { b->OnStateEnter(*this, info, layer); });
        if (c) Guarded(*this, "OnStateEnter", [&] { b->OnStateEnter(*this, info, layer, *c); });
    }
}

void Animator::Exit(int layer, int state, float time) {
    if (_behaviours[std::size_t(layer)][std::size_t(state)].empty()) return;  // most states have none
    const AnimatorStateInfo info = Info(layer, state, time);
    const Ref<AnimatorController> c(const_cast<AnimatorController*>(_bound));
    for (auto& b : _behaviours[std::size_t(layer)][std::size_t(state)]) {
        Guarded(*this, "OnStateExit", [&] { b->OnStateExit(*this, info, layer); });
        if (c) Guarded(*this, "OnStateExit", [&] { b->OnStateExit(*this, info, layer, *c); });
    }
}

void Animator::UpdateBehaviours(int layer, int state, float time) {
    if (_behaviours[std::size_t(layer)][std::size_t(state)].empty()) return;  // most states have none
    const AnimatorStateInfo info = Info(layer, state, time);
    const Ref<AnimatorController> c(const_cast<AnimatorController*>(_bound));
    for (auto& b : _behaviours[std::size_t(layer)][std::size_t(state)]) {
        Guarded(*this, "OnStateUpdate", [&] { b->OnStateUpdate(*this, info, layer); });
        if (c) Guarded(*this, "OnStateUpdate", [&] { b->OnStateUpdate(*this, info, layer, *c); });
    }
}

// Makes the target the current state before calling Exit, so a hook that asks for the current
// state sees the new one. The target is not entered here: StartTransition did that when the blend
// began.
void Animator::FinishTransition(int layer) {
    auto& L = _layers[std::size_t(layer)];
    if (L.next < 0) return;
    const int old = L.current;
    const float oldTime = L.currentTime;
    L.current = L.next;
    L.currentTime = L.nextTime;
    L.next = -1;
    L.nextTime = L.elapsed = L.duration = 0;
    Exit(layer, old, oldTime);
}

// With no duration the old state exits and the new one enters in this call. Otherwise the target
// is entered now, the source exits only in FinishTransition, and both get update hooks in between.
void Animator::StartTransition(int layer, int to, float duration) {
    auto& L = _layers[std::size_t(layer)];
    if (duration <= 0) {
        const int old = L.current;
        const float oldTime = L.currentTime;
        L.current = to;
        L.currentTime = 0;
        Exit(layer, old, oldTime);
        Enter(layer, to);
        return;
    }
    L.next = to;
    L.nextTime = 0;
    L.elapsed = 0;
    L.duration = duration;
    Enter(layer, to);
}

// Takes the first transition that is ready, so at most one starts per layer and update.
bool Animator::EvaluateTransitions(int layer) {
    const AnimatorLayer& def = _bound->layers[std::size_t(layer)];
    auto& L = _layers[std::size_t(layer)];
    if (L.current < 0) return false;
    const StateTransitions& candidates = Transitions(layer, L.current);
    // A running transition is only interrupted from any state.
    const std::size_t end = L.next >= 0 ? candidates.fromAny : candidates.list.size();
    float normalized = 0;
    bool haveNormalized = false;  // found when an exit time is first asked
    for (std::size_t i = 0; i < end; ++i) {
        const BoundTransition& b = candidates.list[i];
        if (b.trigger == -2 || (b.trigger >= 0 && !_triggers[std::size_t(b.trigger)])) continue;
        const AnimatorTransition& t = def.transitions[std::size_t(b.index)];
        if (t.hasExitTime) {
            if (L.next >= 0) continue;
            // Time in the state over the state's length, so it passes 1 when the state runs on:
            // 0.3 s in a 0.25 s state is 1.2, which satisfies an exit time of 1.
            if (!haveNormalized) normalized = L.currentTime / def.states[std::size_t(L.current)].Length();
            haveNormalized = true;
            if (normalized + kEpsilon < t.exitTime) continue;
        }
        // Only the trigger of the transition taken is used up; others that are set wait for a
        // later update.
        if (b.trigger >= 0) _triggers[std::size_t(b.trigger)] = false;
        // An interrupted transition jumps to its target, which then becomes the source of the new
        // one.
        if (L.next >= 0) FinishTransition(layer);
        StartTransition(layer, b.to, t.duration);
        return true;
    }
    return false;
}

void Animator::Update(float deltaTime) {
    if (!Bind()) return;
    // A hook may destroy this animator, so the reference is tested before each layer and before
    // the pose is written.
    const Ref<Animator> self(this);
    const float dt = deltaTime * speed;
    for (int l = 0; l < int(_layers.size()) && self; ++l) {
        if (_layers[std::size_t(l)].current < 0) continue;
        // The starting state is entered on the first update rather than when the controller is
        // bound.
        if (_layers[std::size_t(l)].pendingEnter) {
            _layers[std::size_t(l)].pendingEnter = false;
            Enter(l, _layers[std::size_t(l)].current);
        }
        auto& L0 = _layers[std::size_t(l)];
        // Runs before the times advance, so the full-weight pose is written once before the
        // switch. With steps of 1/30 s, a 0.1 s transition started in one update ends in the third
        // update after it.
        if (L0.next >= 0 && L0.elapsed + kEpsilon >= L0.duration) FinishTransition(l);
        EvaluateTransitions(l);
        // Fetched again because hooks run by the transition may have rebound the controller and
        // rebuilt _layers.
        auto& L = _layers[std::size_t(l)];
        const auto& states = _bound->layers[std::size_t(l)].states;
        // State speed applies on top of the animator's speed, but the blend below follows the
        // animator's alone. With animator speed 2, state speed 0.5 and a 0.1 s frame, the state
        // moves 0.1 s and the blend 0.2 s.
        L.currentTime += dt * states[std::size_t(L.current)].speed;
        if (L.next >= 0) {
            L.nextTime += dt * states[std::size_t(L.next)].speed;
            L.elapsed += dt;
        }
        UpdateBehaviours(l, L.current, L.currentTime);
        // Reads next afresh, since the hook just run may have called Play, which ends a
        // transition.
        if (_layers[std::size_t(l)].next >= 0) UpdateBehaviours(l, _layers[std::size_t(l)].next, _layers[std::size_t(l)].nextTime);
    }
    if (self) ApplyPose();
}

// Layers are written in order without weights, so where two layers drive the same property the
// later one wins.
void Animator::ApplyPose() {
    if (!_bound) return;
    SceneObject& root = GetSceneObject();
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        const auto& L = _layers[l];
        if (L.current < 0) continue;
        const auto& states = _bound->layers[l].states;
        const AnimatorState& cur = states[std::size_t(L.current)];
        const AnimationClip* curClip = cur.clip.Get();
        const float curNorm = L.currentTime / cur.Length();
        if (L.next < 0) {
            if (curClip) ApplyClip(root, *curClip, SampleTime(*curClip, curNorm));
            continue;
        }
        const AnimatorState& nxt = states[std::size_t(L.next)];
        const AnimationClip* nextClip = nxt.clip.Get();
        const float w = L.duration > 0 ? std::clamp(L.elapsed / L.duration, 0.0f, 1.0f) : 1.0f;
        const float nextNorm = L.nextTime / nxt.Length();
        // Tracks of both clips blend; a track of one clip only applies as it is.
        if (curClip) {
            const float t = SampleTime(*curClip, curNorm);
            for (const auto& track : curClip->tracks) {
                Vector4 v = track.Sample(t);
                if (nextClip)
                    for (const auto& other : nextClip->tracks)
                        if (other.path == track.path && other.property == track.property) {
                            // Halfway values follow w: with 0.1 s of 0.25 s elapsed w is 0.4, so
                            // an alpha of 0.2 going to 0.7 is written as 0.4.
                            v = glm::mix(v, other.Sample(SampleTime(*nextClip, nextNorm)), w);
                            break;
                        }
                ApplyTrack(root, track, v);
            }
        }
        if (nextClip) {
            const float t = SampleTime(*nextClip, nextNorm);
            for (const auto& track : nextClip->tracks) {
                bool shared = false;
                if (curClip)
                    for (const auto& other : curClip->tracks)
                        if (other.path == track.path && other.property == track.property) shared = true;
                // Tracks found in both clips were blended and written above; writing them again
                // would replace the blend with the next clip's value.
                if (!shared) ApplyTrack(root, track, track.Sample(t));
            }
        }
    }
}

void Animator::ApplyTrack(SceneObject& root, const AnimationTrack& track, const Vector4& value) {
    if (track.property == AnimatedProperty::Alpha && track.path.empty()) {
        // The group stays the object's first one until it is destroyed (a
        // component added later goes after it), so one search serves.
        if (!_ownGroup) _ownGroup = root.GetComponent<CanvasGroup>();
        if (_ownGroup) _ownGroup->alpha = value.x;
        return;
    }
    AnimationClip::ApplyTrack(root, track, value);
}

void Animator::ApplyClip(SceneObject& root, const AnimationClip& clip, float time) {
    for (const auto& track : clip.tracks) ApplyTrack(root, track, track.Sample(time));
}

// Cuts straight to a state, dropping any running transition. A negative layer searches from layer
// 0 and takes the first that has the state. Playing the current state restarts it, with its exit
// and enter hooks.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!Bind()) {
        Log::Error("animator on {}: cannot play '{}' without a controller", GetSceneObject().Name(), state);
        return;
    }
    int stateIndex = -1;
    if (layer < 0) {
        for (int l = 0; l < int(_layers.size()) && stateIndex < 0; ++l)
            if ((stateIndex = _bound->layers[std::size_t(l)].FindState(state)) >= 0) layer = l;
    } else if (layer < int(_layers.size())) {
        stateIndex = _bound->layers[std::size_t(layer)].FindState(state);
    }
    if (stateIndex < 0) {
        Log::Error("animator on {}: no state '{}' in controller '{}'", GetSceneObject().Name(), state, _bound->Name());
        return;
    }
    const Ref<Animator> self(this);
    auto& L = _layers[std::size_t(layer)];
    const int oldNext = L.next;
    const float oldNextTime = L.nextTime;
    const int old = L.current;
    const float oldTime = L.currentTime;
    // A state still waiting for its first OnStateEnter gets no OnStateExit either.
    const bool entered = !L.pendingEnter;
    L.next = -1;
    L.nextTime = L.elapsed = L.duration = 0;
    L.current = stateIndex;
    L.currentTime = normalizedTime * _bound->layers[std::size_t(layer)].states[std::size_t(stateIndex)].Length();
    L.pendingEnter = false;
    if (entered) {
        if (oldNext >= 0) Exit(layer, oldNext, oldNextTime);
        if (self) Exit(layer, old, oldTime);
    }
    if (self) Enter(layer, stateIndex);
    // Writes the new pose at once instead of leaving the old one until the next update.
    if (self) ApplyPose();
}

void Animator::OnEnable() { GetService<AnimatorSystem>().Add(*this); }

void Animator::OnDisable() {
    GetService<AnimatorSystem>().Remove(*this);
    if (!keepAnimatorStateOnDisable) Reset();
}

// Adding an animator twice has no effect, and the order of adding is the order of updating.
void AnimatorSystem::Add(Animator& animator) {
    for (const auto& a : _animators)
        if (a.Get() == &animator) return;
    _animators.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    std::erase_if(_animators, [&](const Ref<Animator>& a) { return !a || a.Get() == &animator; });
}

void AnimatorSystem::OnStage(FrameStage stage) {
    if (stage != FrameStage::AfterUpdate) return;
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
    // An animator added during the loop waits for the next frame; one destroyed or disabled by
    // then is skipped by the check below.
    _snapshot = _animators;  // animators may come and go meanwhile; the kept copy reuses its room
    for (const auto& a : _snapshot) {
        Animator* animator = a.Get();
        if (!animator || !animator->IsActiveAndEnabled()) continue;
        animator->Update(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime()
                                                                                   : Time::DeltaTime());
    }
}

}  // namespace Engine
