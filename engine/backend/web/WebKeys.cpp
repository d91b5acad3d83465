#include "engine/backend/web/WebKeys.h"

#include <array>
#include <cctype>
#include <utility>

namespace Engine {

namespace {

// KeyboardEvent.key names with a name of their own in the engine.
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> kNamed{{
    {" ", "space"},          {"Enter", "return"},        {"Escape", "escape"},       {"Backspace", "backspace"},
    {"Tab", "tab"},          {"Delete", "delete"},       {"Insert", "insert"},       {"Home", "home"},
    {"End", "end"},          {"PageUp", "pageup"},       {"PageDown", "pagedown"},   {"ArrowLeft", "left"},
    {"ArrowRight", "right"}, {"ArrowUp", "up"},          {"ArrowDown", "down"},      {"CapsLock", "capslock"},
    {"Pause", "pause"},      {"ContextMenu", "menu"},    {"PrintScreen", "printscreen"}, {"ScrollLock", "scrolllock"},
    {"NumLock", "numlockclear"}, {"Help", "help"},       {"Clear", "clear"},
}};

// Modifiers: which side comes from `code` ("ShiftLeft", "ControlRight", ...).
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kModifiers{{
    {"Shift", "shift"}, {"Control", "ctrl"}, {"Alt", "alt"}, {"Meta", "gui"},
}};

std::size_t Utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
}

}  // namespace

bool IsTypedCharacter(std::string_view key) {
    if (key.empty()) return false;
    const std::size_t n = Utf8Length(static_cast<unsigned char>(key[0]));
    if (n == 0 || n != key.size()) return false;
    return n > 1 || std::isprint(static_cast<unsigned char>(key[0]));
}

std::string WebKeyName(std::string_view key, std::string_view code) {
    for (const auto& [web, name] : kNamed)
        if (key == web) return std::string(name);
    for (const auto& [web, name] : kModifiers)
        if (key == web) return std::string(code.ends_with("Right") ? "right " : "left ") + std::string(name);
    // F1 ... F24
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && std::isdigit(static_cast<unsigned char>(key[1]))) {
        std::string name = "f";
        for (char c : key.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return {};
            name += c;
        }
        return name;
    }
    if (!IsTypedCharacter(key)) return {};
    // Letters by the key, not the case: shift+a is still "a".
    std::string name(key);
    if (name.size() == 1) name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

bool WebKeyKeptFromPage(std::string_view name) {
    return name == "space" || name == "tab" || name == "left" || name == "right" || name == "up" || name == "down" ||
           name == "pageup" || name == "pagedown" || name == "home" || name == "end" || name == "backspace" ||
           name == "f11" || name == "f3";
}

}  // namespace Engine
