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

#define ENGINE_KEY_CODES(ENTRY)                                                                                  \
    ENTRY(None) ENTRY(Backspace) ENTRY(Tab) ENTRY(Return) ENTRY(Escape) ENTRY(Space) ENTRY(Delete) ENTRY(Insert) \
    ENTRY(Home) ENTRY(End) ENTRY(PageUp) ENTRY(PageDown) ENTRY(UpArrow) ENTRY(DownArrow) ENTRY(LeftArrow)        \
    ENTRY(RightArrow) ENTRY(A) ENTRY(B) ENTRY(C) ENTRY(D) ENTRY(E) ENTRY(F) ENTRY(G) ENTRY(H) ENTRY(I) ENTRY(J)  \
    ENTRY(K) ENTRY(L) ENTRY(M) ENTRY(N) ENTRY(O) ENTRY(P) ENTRY(Q) ENTRY(R) ENTRY(S) ENTRY(T) ENTRY(U) ENTRY(V)  \
    ENTRY(W) ENTRY(X) ENTRY(Y) ENTRY(Z) ENTRY(Alpha0) ENTRY(Alpha1) ENTRY(Alpha2) ENTRY(Alpha3) ENTRY(Alpha4)    \
    ENTRY(Alpha5) ENTRY(Alpha6) ENTRY(Alpha7) ENTRY(Alpha8) ENTRY(Alpha9) ENTRY(Keypad0) ENTRY(Keypad1)          \
    ENTRY(Keypad2) ENTRY(Keypad3) ENTRY(Keypad4) ENTRY(Keypad5) ENTRY(Keypad6) ENTRY(Keypad7) ENTRY(Keypad8)     \
    ENTRY(Keypad9) ENTRY(KeypadEnter) ENTRY(KeypadPlus) ENTRY(KeypadMinus) ENTRY(F1) ENTRY(F2) ENTRY(F3)         \
    ENTRY(F4) ENTRY(F5) ENTRY(F6) ENTRY(F7) ENTRY(F8) ENTRY(F9) ENTRY(F10) ENTRY(F11) ENTRY(F12)                 \
    ENTRY(LeftShift) ENTRY(RightShift) ENTRY(LeftControl) ENTRY(RightControl) ENTRY(LeftAlt) ENTRY(RightAlt)     \
    ENTRY(Minus) ENTRY(Equals) ENTRY(Comma) ENTRY(Period) ENTRY(Slash) ENTRY(Backslash) ENTRY(Semicolon)         \
    ENTRY(Quote) ENTRY(LeftBracket) ENTRY(RightBracket) ENTRY(BackQuote) ENTRY(Mouse0) ENTRY(Mouse1)             \
    ENTRY(Mouse2)

#define ENGINE_CONTROLLER_BUTTONS(ENTRY)                                                                     \
    ENTRY(South) ENTRY(East) ENTRY(West) ENTRY(North) ENTRY(Back) ENTRY(Guide) ENTRY(Start) ENTRY(LeftStick) \
    ENTRY(RightStick) ENTRY(LeftShoulder) ENTRY(RightShoulder) ENTRY(DPadUp) ENTRY(DPadDown) ENTRY(DPadLeft) \
    ENTRY(DPadRight)

// Sticks: x to the right, y up, -1 to 1. Triggers: 0 (released) to 1.
#define ENGINE_CONTROLLER_AXES(ENTRY)                                                            \
    ENTRY(LeftX) ENTRY(LeftY) ENTRY(RightX) ENTRY(RightY) ENTRY(LeftTrigger) ENTRY(RightTrigger)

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
