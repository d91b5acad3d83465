#pragma once
// StateMachineBehaviour: a script attached to a state of an animator
// controller. Each animator owns its own instances. The animator calls, for
// every behaviour of a state, each callback twice in a row: first the
// three-argument form, then the form that adds the controller.
//  - enter: when the state becomes the current state or the state being
//    blended into (at the start of a transition, or by Play);
//  - update: on each animator update while the state is the current one or
//    the one being blended into, after the state's time advanced;
//  - exit: when the state stops being either (end of the transition out, or Play).
// An exception that leaves a callback is logged as one error line.

#include "engine/core/Object.h"

namespace Engine {

class Animator;
class AnimatorController;
struct AnimatorStateInfo;

class StateMachineBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/, const AnimatorController&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/, const AnimatorController&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/, const AnimatorController&) {}
};

}  // namespace Engine
