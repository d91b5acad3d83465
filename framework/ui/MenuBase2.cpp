/*
 * Opens and closes a menu either through a routine with delay and animation (Open, Close) or at
 * once (ForceOpen, ForceClose). Both ways first pass BeforeOpen or BeforeClose, which set the
 * state and keep the shared list of opened menus in step with it, and closing ends in
 * CloseComplete, which applies WhenClosed. The state therefore tells where the menu is heading,
 * not whether its animation has finished. On scene load each menu is forced into its InitialState
 * without events.
 */
#include "framework/ui/MenuBase2.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/Runtime.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/ExtensionMethods.h"

namespace Varrow::UI {

namespace {
// Menu animations are allowed by the settings store; read at each use.
bool AnimationsAllowed() { return ApplicationSettingsBase::Instance().AnimMenus(); }

// A static, so that the subscription outlives OnBeforeSceneLoad, which fills it.
Engine::ScopedSubscription& SceneLoadedSubscription() {
    static Engine::ScopedSubscription subscription;
    return subscription;
}
}  // namespace

std::vector<Engine::Ref<MenuBase2>>& MenuBase2::OpenedMenusList() {
    static std::vector<Engine::Ref<MenuBase2>> list;  // created on first use, never replaced
    return list;
}

void MenuBase2::CloseAll() {
    const auto open = OpenedMenusList();  // each close removes its menu from the list
    for (const auto& menu : open)
        if (menu) menu->Close();
}

void MenuBase2::Switch() {
    // The state changes as soon as opening begins, so switching in mid-animation turns the menu
    // round.
    if (_currentState == MenuStates::Opened) Close(NeedCloseAnimation);
    else if (_currentState == MenuStates::Closed) Open(NeedOpenAnimation);
}

void MenuBase2::Switch(bool animate) {
    if (_currentState == MenuStates::Opened) Close(animate);
    else if (_currentState == MenuStates::Closed) Open(animate);
}

void MenuBase2::Open(bool animate) {
    if (_currentState == MenuStates::Opened) return;
    BeforeOpen(true);
    // A menu closed with CloseAction::Disable is inactive, so it is activated before its routine
    // starts.
    GetSceneObject().SetActive(true);
    StopAllRoutines();
    StartRoutine(Opening(animate, OpenStartDelay, true));
}

void MenuBase2::Close(bool animate) {
    if (_currentState == MenuStates::Closed) return;
    BeforeClose(true);
    // Cancels an opening still under way; its remaining events are then not raised.
    StopAllRoutines();
    StartRoutine(Closing(animate, CloseStartDelay, true));
}

void MenuBase2::DeselectAllSelectables() {
    if (Engine::EventSystem* es = Engine::EventSystem::Current()) es->SetSelectedObject(nullptr);
}

Engine::Animator& MenuBase2::GetAnimator() const {
    if (!_animator)
        throw std::logic_error("menu '" + GetSceneObject().Name() +
                               "' has no animator: add an Animator with an animator controller to its object");
    return *_animator;
}

void MenuBase2::ResetTriggers() {
    Engine::Animator& animator = GetAnimator();
    animator.ResetTrigger(CloseAnimTrigger);
    animator.ResetTrigger(OpenAnimTrigger);
}

Engine::Routine MenuBase2::Opening(bool animate, float delay, bool withEvents) {
    // The delay depends on the settings, not on `animate`: Open(false) still waits when menu
    // animations are allowed.
    if (delay > 0 && AnimationsAllowed()) co_await Engine::WaitSeconds(delay);
    // A trigger left over from an interrupted animation would otherwise pull the animator the
    // wrong way.
    ResetTriggers();
    if (withEvents) OnOpenStarted.Invoke();
    if (animate && AnimationsAllowed()) {
        // Completion is found by polling layer 0 once a frame, so the controller must reach a
        // state named OpenedAnimState there; otherwise the routine keeps waiting.
        GetAnimator().SetTrigger(OpenAnimTrigger);
        while (!GetAnimator().GetCurrentAnimatorStateInfo(0).IsName(OpenedAnimState)) co_await Engine::NextFrame();
        OpenComplete(withEvents);
        co_return;
    }
    // Without animation, jumps to the end of the opened state (normalized time 1).
    GetAnimator().Play(OpenedAnimState, -1, 1);
    OpenComplete(withEvents);
}

Engine::Routine MenuBase2::Closing(bool animate, float delay, bool withEvents) {
    if (delay > 0 && AnimationsAllowed()) co_await Engine::WaitSeconds(delay);
    ResetTriggers();
    if (withEvents) OnCloseStarted.Invoke();
    if (animate && AnimationsAllowed()) {
        // As in Opening, the controller must reach ClosedAnimState on layer 0 before WhenClosed is
        // applied.
        GetAnimator().SetTrigger(CloseAnimTrigger);
        while (!GetAnimator().GetCurrentAnimatorStateInfo(0).IsName(ClosedAnimState)) co_await Engine::NextFrame();
        CloseComplete(withEvents);
        co_return;
    }
    GetAnimator().Play(ClosedAnimState, -1, 1);
    CloseComplete(withEvents);
}

void MenuBase2::ForceOpen(bool withEvents) {
    BeforeOpen(withEvents);
    GetSceneObject().SetActive(true);
    ResetTriggers();
    GetAnimator().Play(OpenedAnimState, -1, 1);
    if (withEvents) OnOpenCompleted.Invoke();
}

void MenuBase2::ForceClose(bool withEvents) {
    BeforeClose(withEvents);
    // Closing at once also works with no animator or an inactive one; only the pose is skipped
    // then.
    if (_animator && _animator->IsActiveAndEnabled()) {
        ResetTriggers();
        _animator->Play(ClosedAnimState, -1, 1);
    }
    CloseComplete(withEvents);
}

void MenuBase2::BeforeOpen(bool withEvents) {
    // Raised before the state changes, so listeners still see the old state.
    if (withEvents) OnBeforeOpen.Invoke();
    _currentState = MenuStates::Opened;
    auto& list = OpenedMenusList();
    // ForceOpen may run on a menu that is already open, so the search keeps the list free of
    // duplicates.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

void MenuBase2::BeforeClose(bool withEvents) {
    if (withEvents) OnBeforeClose.Invoke();
    _currentState = MenuStates::Closed;
    std::erase_if(OpenedMenusList(), [this](const Engine::Ref<MenuBase2>& m) { return m.Get() == this; });
}

void MenuBase2::OpenComplete(bool withEvents) {
    if (withEvents) OnOpenCompleted.Invoke();
}

void MenuBase2::CloseComplete(bool withEvents) {
    // Listeners run before WhenClosed is applied, while the object has not yet been disabled or
    // destroyed by it.
    if (withEvents) OnCloseCompleted.Invoke();
    switch (WhenClosed) {
        case CloseAction::Disable: GetSceneObject().SetActive(false); break;
        case CloseAction::Destroy: ExtensionMethods::DestroySceneObject(&GetSceneObject()); break;
        case CloseAction::DoNothing: break;
        default:
            throw std::out_of_range("WhenClosed: " + std::to_string(static_cast<int>(WhenClosed)) +
                                    " is not a CloseAction (Disable, Destroy or DoNothing)");
    }
}

void MenuBase2::SetupAnimator() {
    if (_animator) return;
    Engine::Animator* animator = GetComponent<Engine::Animator>();
    _animator = animator;
    if (!animator) return;
    // Unscaled time lets menus animate while the game clock is stopped.
    animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    // Keeps the animator's state when CloseAction::Disable deactivates the object.
    animator->SetKeepAnimatorStateOnDisable(true);
}

void MenuBase2::OnDestroy() {
    // Covers menus destroyed while open, and also drops entries whose menu is already gone.
    std::erase_if(OpenedMenusList(), [this](const Engine::Ref<MenuBase2>& m) { return !m || m.Get() == this; });
}

void MenuBase2::OnBeforeSceneLoad() {
    _openedMenusView = &OpenedMenusList();
    SceneLoadedSubscription() = Engine::Runtime::Current().sceneLoaded.Subscribe(
        [](Engine::Scene& scene, Engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

void MenuBase2::OnSceneLoaded(Engine::Scene& scene) {
    for (Engine::SceneObject* root : scene.RootObjects())
        for (MenuBase2* menu : root->GetComponentsInChildren<MenuBase2>(true)) {
            // The menus were gathered beforehand, and force-closing one with CloseAction::Destroy
            // can take nested ones with it.
            if (!Engine::IsAlive(menu)) continue;
            if (menu->InitialState == MenuStates::Opened) menu->ForceOpen(false);
            else if (menu->InitialState == MenuStates::Closed) menu->ForceClose(false);
        }
}

}  // namespace Varrow::UI
