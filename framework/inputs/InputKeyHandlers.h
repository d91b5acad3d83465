#pragma once
// The concrete device-level handlers (deprecated, as their base). Each per-frame
// step tests its conditions in order, so one frame can fire several events.
//
//   InputKeyHandler     Key: went down -> OnKeyDown; held -> WhileKeyHold; went up -> OnKeyUp
//   InputButtonHandler  ButtonName (a named button of InputSettings): the same three
//   AnyInputKeyHandler  any key or mouse button: down -> OnAnyKeyDown; held -> WhileAnyKeyHold
//   InputMobileHandler  a placeholder: its step raises a not-implemented error
// A handler with no key (None) or a blank name does nothing.

#include <string>

#include "engine/events/Event.h"
#include "engine/input/KeyCode.h"
#include "framework/inputs/InputHandlerBase.h"

namespace Varrow::Inputs {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

class [[deprecated]] InputKeyHandler : public InputHandlerBase {
public:
    Engine::KeyCode Key = Engine::KeyCode::None;
    Engine::Event<> OnKeyDown;
    Engine::Event<> WhileKeyHold;
    Engine::Event<> OnKeyUp;

    template <class B>
    static void Describe(B& t) {
        InputHandlerBase::Describe(t);
        t.Field("Key", &InputKeyHandler::Key);
        t.Field("OnKeyDown", &InputKeyHandler::OnKeyDown);
        t.Field("WhileKeyHold", &InputKeyHandler::WhileKeyHold);
        t.Field("OnKeyUp", &InputKeyHandler::OnKeyUp);
    }

protected:
    void UpdateInput() override;
};

class [[deprecated]] InputButtonHandler : public InputHandlerBase {
public:
    std::string ButtonName;
    Engine::Event<> OnButtonDown;
    Engine::Event<> WhileButtonHold;
    Engine::Event<> OnButtonUp;

    template <class B>
    static void Describe(B& t) {
        InputHandlerBase::Describe(t);
        t.Field("ButtonName", &InputButtonHandler::ButtonName);
        t.Field("OnButtonDown", &InputButtonHandler::OnButtonDown);
        t.Field("WhileButtonHold", &InputButtonHandler::WhileButtonHold);
        t.Field("OnButtonUp", &InputButtonHandler::OnButtonUp);
    }

protected:
    void UpdateInput() override;
};

class [[deprecated]] AnyInputKeyHandler : public InputHandlerBase {
public:
    Engine::Event<> OnAnyKeyDown;
    Engine::Event<> WhileAnyKeyHold;

    template <class B>
    static void Describe(B& t) {
        InputHandlerBase::Describe(t);
        t.Field("OnAnyKeyDown", &AnyInputKeyHandler::OnAnyKeyDown);
        t.Field("WhileAnyKeyHold", &AnyInputKeyHandler::WhileAnyKeyHold);
    }

protected:
    void UpdateInput() override;
};

class [[deprecated]] InputMobileHandler : public InputHandlerBase {
public:
    template <class B>
    static void Describe(B& t) {
        InputHandlerBase::Describe(t);
    }

protected:
    void UpdateInput() override;
};

#pragma GCC diagnostic pop

// True when the text is empty or only white space.
bool IsBlank(const std::string& text);

}  // namespace Varrow::Inputs
