#pragma once
// MenuBase2: a screen or panel that opens and closes through the animator on
// its object.
//
// State changes at the moment an open or close is accepted; the animation
// follows in a routine. Events of an animated open: OnBeforeOpen (in the
// call), the object is activated, after OpenStartDelay OnOpenStarted, then
// OnOpenCompleted in the frame the animator's layer 0 is found in
// OpenedAnimState. Closing mirrors it, then applies WhenClosed. Each open or
// close first stops the component's routines, so a dropped opening or
// closing fires nothing more. With menu animations off in the settings
// (AnimMenus, read at each use) the delay is ignored and everything
// completes inside the call.
//
// OpenedMenus lists the open menus in the order they were opened; it is
// created by the BeforeFirstScene start-up hook, which also applies each
// menu's InitialState (without events) whenever a scene has loaded.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/events/Event.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "framework/FieldMarkers.h"
#include "framework/ui/IMenuMethods.h"

namespace Engine {
class Registry;
class Scene;
enum class LoadSceneMode;
}  // namespace Engine

namespace Varrow {
void Register(Engine::Registry& registry);
}

namespace Varrow::UI {

class MenuBase2 : public Engine::Component, public IMenuMethods {
public:
    enum class MenuStates : std::int32_t { Closed = 0, Opened = 1 };
    friend constexpr auto EnumMembers(MenuStates) {
        return std::to_array<Engine::EnumMember<MenuStates>>(
            {{"Closed", MenuStates::Closed}, {"Opened", MenuStates::Opened}});
    }
    enum class CloseAction { Disable = 0, Destroy = 1, DoNothing = 2 };
    friend constexpr auto EnumMembers(CloseAction) {
        return std::to_array<Engine::EnumMember<CloseAction>>({{"Disable", CloseAction::Disable},
                                                               {"Destroy", CloseAction::Destroy},
                                                               {"DoNothing", CloseAction::DoNothing}});
    }

    Engine::Event<> OnBeforeOpen;
    Engine::Event<> OnOpenStarted;
    Engine::Event<> OnOpenCompleted;
    Engine::Event<> OnBeforeClose;
    Engine::Event<> OnCloseStarted;
    Engine::Event<> OnCloseCompleted;
    MenuStates InitialState = MenuStates::Closed;
    CloseAction WhenClosed = CloseAction::Disable;
    bool NeedOpenAnimation = true;
    float OpenStartDelay = 0;
    std::string OpenAnimTrigger = "Open";
    std::string OpenedAnimState = "Opened";
    bool NeedCloseAnimation = true;
    float CloseStartDelay = 0;
    std::string CloseAnimTrigger = "Close";
    std::string ClosedAnimState = "Closed";

    // The open menus, oldest first: a read-only view of the live list, null
    // until the start-up hook has run.
    static const std::vector<Engine::Ref<MenuBase2>>* OpenedMenus() { return _openedMenusView; }
    // Closes (with each menu's own NeedCloseAnimation) every menu open now, oldest first.
    static void CloseAll();

    MenuStates CurrentState() const { return _currentState; }

    void Switch() override;
    void Switch(bool animate) override;
    void Open() override { Open(NeedOpenAnimation); }
    void Open(bool animate) override;
    void Close() override { Close(NeedCloseAnimation); }
    void Close(bool animate) override;
    void DeselectAllSelectables();

    template <class B>
    static void Describe(B& t) {
        t.Field("OnBeforeOpen", &MenuBase2::OnBeforeOpen);
        t.Field("OnOpenStarted", &MenuBase2::OnOpenStarted);
        t.Field("OnOpenCompleted", &MenuBase2::OnOpenCompleted);
        t.Field("OnBeforeClose", &MenuBase2::OnBeforeClose);
        t.Field("OnCloseStarted", &MenuBase2::OnCloseStarted);
        t.Field("OnCloseCompleted", &MenuBase2::OnCloseCompleted);
        t.Field("InitialState", &MenuBase2::InitialState);
        t.Field("WhenClosed", &MenuBase2::WhenClosed);
        t.Field("NeedOpenAnimation", &MenuBase2::NeedOpenAnimation);
        t.Field("OpenStartDelay", &MenuBase2::OpenStartDelay);
        t.Field("OpenAnimTrigger", &MenuBase2::OpenAnimTrigger);
        t.Field("OpenedAnimState", &MenuBase2::OpenedAnimState);
        t.Field("NeedCloseAnimation", &MenuBase2::NeedCloseAnimation);
        t.Field("CloseStartDelay", &MenuBase2::CloseStartDelay);
        t.Field("CloseAnimTrigger", &MenuBase2::CloseAnimTrigger);
        t.Field("ClosedAnimState", &MenuBase2::ClosedAnimState);
        t.Field("_animator", &MenuBase2::_animator, HideInInspectorIfNotDebugAttribute);
        t.Method("Open", static_cast<void (MenuBase2::*)()>(&MenuBase2::Open));
        t.Method("Close", static_cast<void (MenuBase2::*)()>(&MenuBase2::Close));
        t.Method("Switch", static_cast<void (MenuBase2::*)()>(&MenuBase2::Switch));
        t.Method("CloseAll", &MenuBase2::CloseAllFromEvent);
        t.Method("DeselectAllSelectables", &MenuBase2::DeselectAllSelectables);
        t.template Requires<Engine::Animator>();
    }

protected:
    void SetCurrentState(MenuStates state) { _currentState = state; }
    void ForceOpen(bool withEvents);
    void ForceClose(bool withEvents);
    Engine::Routine Opening(bool animate, float delay, bool withEvents);
    Engine::Routine Closing(bool animate, float delay, bool withEvents);

    void OnReset() override { SetupAnimator(); }
    void OnCreate() override { SetupAnimator(); }
    void OnDestroy() override;

private:
    friend void Varrow::Register(Engine::Registry& registry);  // the start-up hook
    static void OnBeforeSceneLoad();
    static void OnSceneLoaded(Engine::Scene& scene);

    void BeforeOpen(bool withEvents);
    void BeforeClose(bool withEvents);
    void OpenComplete(bool withEvents);
    void CloseComplete(bool withEvents);
    void SetupAnimator();
    // Events reach the static CloseAll through an instance.
    void CloseAllFromEvent() { CloseAll(); }
    Engine::Animator& GetAnimator() const;
    void ResetTriggers();

    static std::vector<Engine::Ref<MenuBase2>>& OpenedMenusList();
    static inline const std::vector<Engine::Ref<MenuBase2>>* _openedMenusView = nullptr;

    MenuStates _currentState = MenuStates::Closed;
    Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Varrow::UI
