#pragma once
// SealedSMB: a state behaviour whose three plain engine callbacks (enter,
// update, exit without the controller) are closed, so derived behaviours
// cannot use them.

#include "engine/anim/StateMachineBehaviour.h"

namespace Varrow {

class SealedSMB : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) final {}
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&, int) final {}
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) final {}
    using Engine::StateMachineBehaviour::OnStateEnter;
    using Engine::StateMachineBehaviour::OnStateExit;
    using Engine::StateMachineBehaviour::OnStateUpdate;
};

}  // namespace Varrow
