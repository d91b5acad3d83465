#pragma once
// SceneLinkedSMB<TLinkedComponent>: a state behaviour linked to one scene
// component, whose raw enter/update/exit calls become seven finer hooks.
//
// A visit of the state, seen from one behaviour:
//   entered        OnSLStateEnter
//   blending in    OnSLTransitionToStateUpdate, each update (only when the
//                  state was entered through a transition that takes time)
//   fully in       OnSLStatePostEnter once, then OnSLStateNoTransitionUpdate
//                  each later update
//   blending out   OnSLStatePreExit once, OnSLTransitionFromStateUpdate each
//                  update of the transition
//   exited         OnSLStateExit
//
// Each update of the state runs these steps in this order, asking the
// animator afresh whether the layer is in a transition at each step:
//   1. the animator's object is not itself active: nothing more;
//   2. in a transition, and the layer's next state is this one: TransitionToStateUpdate;
//   3. not in a transition, first frame seen: NoTransitionUpdate;
//   4. in a transition, last frame not yet seen, first frame seen: mark the
//      last frame, PreExit;
//   5. not in a transition, first frame not yet seen: mark it, PostEnter;
//   6. in a transition, and the layer's current state is this one: TransitionFromStateUpdate.
// So the update that raises PostEnter does not also raise NoTransitionUpdate,
// and the one that raises PreExit also raises TransitionFromStateUpdate.
// Entering clears the first-frame mark; exiting clears the last-frame mark.
//
// Every hook is raised as a pair: the three-argument form, then the form
// with the controller. Derived behaviours override OnStart and the OnSL
// hooks only; the engine callbacks are closed.
//
// Initialise(animator, component) links every such behaviour of the
// animator (every layer and state) to the component and calls OnStart.

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "framework/animation/SealedSMB.h"

namespace Varrow {

template <class TLinkedComponent>
class SceneLinkedSMB : public SealedSMB {
public:
    using Animator = Engine::Animator;
    using StateInfo = Engine::AnimatorStateInfo;
    using Controller = Engine::AnimatorController;

    static void Initialise(Animator& animator, TLinkedComponent* linkedComponent) {
        for (SceneLinkedSMB* behaviour : animator.GetBehaviours<SceneLinkedSMB>())
            behaviour->InternalInitialise(animator, linkedComponent);
    }

    virtual void OnStart(Animator&) {}
    virtual void OnSLStateEnter(Animator&, const StateInfo&, int) {}
    virtual void OnSLTransitionToStateUpdate(Animator&, const StateInfo&, int) {}
    virtual void OnSLStatePostEnter(Animator&, const StateInfo&, int) {}
    virtual void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) {}
    virtual void OnSLStatePreExit(Animator&, const StateInfo&, int) {}
    virtual void OnSLTransitionFromStateUpdate(Animator&, const StateInfo&, int) {}
    virtual void OnSLStateExit(Animator&, const StateInfo&, int) {}
    virtual void OnSLStateEnter(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLTransitionToStateUpdate(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLStatePostEnter(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLStatePreExit(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLTransitionFromStateUpdate(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLStateExit(Animator&, const StateInfo&, int, const Controller&) {}

    void OnStateEnter(Animator& animator, const StateInfo& stateInfo, int layerIndex, const Controller& controller) final {
        m_FirstFrameHappened = false;
        OnSLStateEnter(animator, stateInfo, layerIndex);
        OnSLStateEnter(animator, stateInfo, layerIndex, controller);
    }

    void OnStateUpdate(Animator& animator, const StateInfo& stateInfo, int layerIndex, const Controller& controller) final {
        if (!animator.GetSceneObject().ActiveSelf()) return;
        if (animator.IsInTransition(layerIndex) &&
            animator.GetNextAnimatorStateInfo(layerIndex).fullPathHash == stateInfo.fullPathHash) {
            OnSLTransitionToStateUpdate(animator, stateInfo, layerIndex);
            OnSLTransitionToStateUpdate(animator, stateInfo, layerIndex, controller);
        }
        if (!animator.IsInTransition(layerIndex) && m_FirstFrameHappened) {
            OnSLStateNoTransitionUpdate(animator, stateInfo, layerIndex);
            OnSLStateNoTransitionUpdate(animator, stateInfo, layerIndex, controller);
        }
        if (animator.IsInTransition(layerIndex) && !m_LastFrameHappened && m_FirstFrameHappened) {
            m_LastFrameHappened = true;
            OnSLStatePreExit(animator, stateInfo, layerIndex);
            OnSLStatePreExit(animator, stateInfo, layerIndex, controller);
        }
        if (!animator.IsInTransition(layerIndex) && !m_FirstFrameHappened) {
            m_FirstFrameHappened = true;
            OnSLStatePostEnter(animator, stateInfo, layerIndex);
            OnSLStatePostEnter(animator, stateInfo, layerIndex, controller);
        }
        if (animator.IsInTransition(layerIndex) &&
            animator.GetCurrentAnimatorStateInfo(layerIndex).fullPathHash == stateInfo.fullPathHash) {
            OnSLTransitionFromStateUpdate(animator, stateInfo, layerIndex);
            OnSLTransitionFromStateUpdate(animator, stateInfo, layerIndex, controller);
        }
    }

    void OnStateExit(Animator& animator, const StateInfo& stateInfo, int layerIndex, const Controller& controller) final {
        m_LastFrameHappened = false;
        OnSLStateExit(animator, stateInfo, layerIndex);
        OnSLStateExit(animator, stateInfo, layerIndex, controller);
    }

    using SealedSMB::OnStateEnter;
    using SealedSMB::OnStateExit;
    using SealedSMB::OnStateUpdate;

protected:
    void InternalInitialise(Animator& animator, TLinkedComponent* linkedComponent) {
        m_LinkedComponent = linkedComponent;
        OnStart(animator);
    }

    // The scene component this behaviour serves; empty until Initialise ran.
    Engine::Ref<TLinkedComponent> m_LinkedComponent;

private:
    bool m_FirstFrameHappened = false;
    bool m_LastFrameHappened = false;
};

}  // namespace Varrow
