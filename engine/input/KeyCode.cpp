/*
 * Translates between enum values and their names through three tables built at compile time from
 * the lists in the header. Enumerators and table entries expand from the same list, so a value is
 * also the index of its name. The codecs read content through the same lookups as the free
 * functions.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace Engine {

namespace {
#define ENGINE_NAME_MEMBER(name) #name,
constexpr std::array<std::string_view, KeyCodeCount> kKeyNames{ENGINE_KEY_CODES(ENGINE_NAME_MEMBER)};
constexpr std::array<std::string_view, ControllerButtonCount> kButtonNames{ENGINE_CONTROLLER_BUTTONS(ENGINE_NAME_MEMBER)};
constexpr std::array<std::string_view, ControllerAxisCount> kAxisNames{ENGINE_CONTROLLER_AXES(ENGINE_NAME_MEMBER)};
#undef ENGINE_NAME_MEMBER

// Linear scan for an exact, case-sensitive match; the index found becomes the enum value, so
// "Space", the sixth key entry, gives KeyCode(5).
template <class E, std::size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return E(i);
    return std::nullopt;
}

// The range check covers values cast from arbitrary integers. The "?" returned for them is in none
// of the tables, so Find won't turn it back into a value. In-range views point at string literals
// and never expire.
template <std::size_t N>
std::string_view At(const std::array<std::string_view, N>& names, std::size_t i) {
    return i < N ? names[i] : std::string_view("?");
}
}  // namespace

std::string_view KeyName(KeyCode key) { return At(kKeyNames, std::size_t(key)); }
std::string_view ControllerButtonName(ControllerButton b) { return At(kButtonNames, std::size_t(b)); }
std::string_view ControllerAxisName(ControllerAxis a) { return At(kAxisNames, std::size_t(a)); }
std::optional<KeyCode> KeyFromName(std::string_view name) { return Find<KeyCode>(kKeyNames, name); }
std::optional<ControllerButton> ControllerButtonFromName(std::string_view name) {
    return Find<ControllerButton>(kButtonNames, name);
}
std::optional<ControllerAxis> ControllerAxisFromName(std::string_view name) {
    return Find<ControllerAxis>(kAxisNames, name);
}

void Codec<KeyCode>::Read(const Json& j, KeyCode& out, ReadContext& ctx) {
    // Testing is_string first keeps a number from reaching get<std::string>; it becomes nullopt
    // like an unknown name. "None" is in the table, so it is accepted.
    const auto key = j.is_string() ? KeyFromName(j.get<std::string>()) : std::nullopt;
    if (!key) ctx.Fail("a key name such as \"Space\", \"A\", \"LeftArrow\", \"Return\" or \"Mouse0\"");
    out = *key;
}

void Codec<ControllerButton>::Read(const Json& j, ControllerButton& out, ReadContext& ctx) {
    const auto b = j.is_string() ? ControllerButtonFromName(j.get<std::string>()) : std::nullopt;
    if (!b) ctx.Fail("a controller button name such as \"South\", \"East\", \"Start\" or \"DPadUp\"");
    out = *b;
}

void Codec<ControllerAxis>::Read(const Json& j, ControllerAxis& out, ReadContext& ctx) {
    const auto a = j.is_string() ? ControllerAxisFromName(j.get<std::string>()) : std::nullopt;
    if (!a) ctx.Fail("a controller axis name: LeftX, LeftY, RightX, RightY, LeftTrigger or RightTrigger");
    out = *a;
}

}  // namespace Engine
