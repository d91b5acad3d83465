#pragma once
// Key codes, controller buttons and controller axes: the names content files
// and code use for physical controls. Each list is one X-macro, so a member,
// its number and its name are written once.
//
// KeyCode covers the keyboard and the three mouse buttons (Mouse0 is the
// primary button, the pointer's). None = 0 stands for "no key".

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/reflect/Codec.h"

namespace Engine {

#define ENGINE_KEY_CODES(X)                                                                                       \
    X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Delete) X(Insert) X(Home) X(End) X(PageUp)        \
    X(PageDown) X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I)  \
    X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) X(Alpha0) X(Alpha1)    \
    X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9) X(Keypad0) X(Keypad1)       \
    X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8) X(Keypad9) X(KeypadEnter)      \
    X(KeypadPlus) X(KeypadMinus) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)     \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt) X(Minus) X(Equals)         \
    X(Comma) X(Period) X(Slash) X(Backslash) X(Semicolon) X(Quote) X(LeftBracket) X(RightBracket) X(BackQuote)  \
    X(Mouse0) X(Mouse1) X(Mouse2)

#define ENGINE_CONTROLLER_BUTTONS(X)                                                                              \
    X(South) X(East) X(West) X(North) X(Back) X(Guide) X(Start) X(LeftStick) X(RightStick) X(LeftShoulder)       \
    X(RightShoulder) X(DPadUp) X(DPadDown) X(DPadLeft) X(DPadRight)

// Sticks: x to the right, y up, -1 to 1. Triggers: 0 (released) to 1.
#define ENGINE_CONTROLLER_AXES(X) X(LeftX) X(LeftY) X(RightX) X(RightY) X(LeftTrigger) X(RightTrigger)

#define ENGINE_ENUM_MEMBER(name) name,
enum class KeyCode : std::uint16_t { ENGINE_KEY_CODES(ENGINE_ENUM_MEMBER) };
enum class ControllerButton : std::uint8_t { ENGINE_CONTROLLER_BUTTONS(ENGINE_ENUM_MEMBER) };
enum class ControllerAxis : std::uint8_t { ENGINE_CONTROLLER_AXES(ENGINE_ENUM_MEMBER) };
#undef ENGINE_ENUM_MEMBER

#define ENGINE_COUNT_MEMBER(name) +1
inline constexpr int KeyCodeCount = 0 ENGINE_KEY_CODES(ENGINE_COUNT_MEMBER);
inline constexpr int ControllerButtonCount = 0 ENGINE_CONTROLLER_BUTTONS(ENGINE_COUNT_MEMBER);
inline constexpr int ControllerAxisCount = 0 ENGINE_CONTROLLER_AXES(ENGINE_COUNT_MEMBER);
#undef ENGINE_COUNT_MEMBER

#define ENGINE_KEY_PAIR(name) EnumMember<KeyCode>{#name, KeyCode::name},
#define ENGINE_BUTTON_PAIR(name) EnumMember<ControllerButton>{#name, ControllerButton::name},
#define ENGINE_AXIS_PAIR(name) EnumMember<ControllerAxis>{#name, ControllerAxis::name},
// The members for the registration list (Registry::Enum).
inline auto EnumMembers(KeyCode) { return std::to_array<EnumMember<KeyCode>>({ENGINE_KEY_CODES(ENGINE_KEY_PAIR)}); }
inline auto EnumMembers(ControllerButton) {
    return std::to_array<EnumMember<ControllerButton>>({ENGINE_CONTROLLER_BUTTONS(ENGINE_BUTTON_PAIR)});
}
inline auto EnumMembers(ControllerAxis) { return std::to_array<EnumMember<ControllerAxis>>({ENGINE_CONTROLLER_AXES(ENGINE_AXIS_PAIR)}); }
#undef ENGINE_KEY_PAIR
#undef ENGINE_BUTTON_PAIR
#undef ENGINE_AXIS_PAIR

// Names as written in content ("Space", "LeftArrow", "South", "LeftX").
std::string_view KeyName(KeyCode key);
std::string_view ControllerButtonName(ControllerButton button);
std::string_view ControllerAxisName(ControllerAxis axis);
std::optional<KeyCode> KeyFromName(std::string_view name);
std::optional<ControllerButton> ControllerButtonFromName(std::string_view name);
std::optional<ControllerAxis> ControllerAxisFromName(std::string_view name);

inline bool IsMouseButton(KeyCode key) { return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2; }

// In content these are written by name only: an unknown name (or a number)
// is refused with the file and the JSON pointer.
template <>
struct Codec<KeyCode> {
    static void Read(const Json& j, KeyCode& out, ReadContext& ctx);
    static Json Write(KeyCode v, WriteContext&) { return std::string(KeyName(v)); }
};
template <>
struct Codec<ControllerButton> {
    static void Read(const Json& j, ControllerButton& out, ReadContext& ctx);
    static Json Write(ControllerButton v, WriteContext&) { return std::string(ControllerButtonName(v)); }
};
template <>
struct Codec<ControllerAxis> {
    static void Read(const Json& j, ControllerAxis& out, ReadContext& ctx);
    static Json Write(ControllerAxis v, WriteContext&) { return std::string(ControllerAxisName(v)); }
};

}  // namespace Engine
