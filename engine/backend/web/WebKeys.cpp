/*
 * Turns the strings of a browser keyboard event into engine key codes and tells typed characters
 * from named keys. WebKeyCode tries a table of irregular names first, then the numbered families,
 * where the code is worked out by adding to the first key of the family. The functions keep no
 * state, so they can be called in any order.
 */
#include "engine/backend/web/WebKeys.h"

#include <array>
#include <cctype>
#include <utility>

namespace Engine {

namespace {

// Names with no usable numbering. F10 to F12 stand here because Digit reads a single digit only.
// Some names share a code, as Backslash and IntlBackslash do. The size must match the rows: too
// large a number would leave empty names at the end, which match an empty code.
constexpr std::array<std::pair<std::string_view, KeyCode>, 42> kCodes{{
    {"Backspace", KeyCode::Backspace},     {"Tab", KeyCode::Tab},
    {"Enter", KeyCode::Return},            {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},             {"Delete", KeyCode::Delete},
    {"Insert", KeyCode::Insert},           {"Home", KeyCode::Home},
    {"End", KeyCode::End},                 {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},       {"ArrowUp", KeyCode::UpArrow},
    {"ArrowDown", KeyCode::DownArrow},     {"ArrowLeft", KeyCode::LeftArrow},
    {"ArrowRight", KeyCode::RightArrow},   {"NumpadEnter", KeyCode::KeypadEnter},
    {"NumpadAdd", KeyCode::KeypadPlus},    {"NumpadSubtract", KeyCode::KeypadMinus},
    {"ShiftLeft", KeyCode::LeftShift},     {"ShiftRight", KeyCode::RightShift},
    {"ControlLeft", KeyCode::LeftControl}, {"ControlRight", KeyCode::RightControl},
    {"AltLeft", KeyCode::LeftAlt},         {"AltRight", KeyCode::RightAlt},
    {"Minus", KeyCode::Minus},             {"Equal", KeyCode::Equals},
    {"Comma", KeyCode::Comma},             {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},             {"Backslash", KeyCode::Backslash},
    {"Semicolon", KeyCode::Semicolon},     {"Quote", KeyCode::Quote},
    {"BracketLeft", KeyCode::LeftBracket}, {"BracketRight", KeyCode::RightBracket},
    {"Backquote", KeyCode::BackQuote},     {"F10", KeyCode::F10},
    {"F11", KeyCode::F11},                 {"F12", KeyCode::F12},
    {"IntlBackslash", KeyCode::Backslash}, {"NumpadDecimal", KeyCode::Period},
    {"NumpadDivide", KeyCode::Slash},      {"NumpadEqual", KeyCode::Equals},
}};

// The digit after `prefix` ("Digit7" -> 7), else -1.
int Digit(std::string_view code, std::string_view prefix) {
    // Exactly one character may follow the prefix, so "Numpad7" passes while "NumpadAdd" and "F11"
    // give -1.
    if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return -1;
    const char c = code.back();
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : -1;
}

std::size_t Utf8Length(unsigned char lead) {
    // Byte count of a UTF-8 sequence from its first byte: 0xC3 >> 5 is 6, so 2. A continuation
    // byte such as 0x80 fits no case and gives 0.
    return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
}

}  // namespace

KeyCode WebKeyCode(std::string_view code) {
    for (const auto& [web, key] : kCodes)
        if (code == web) return key;
    // Relies on the letters being consecutive in KeyCode: "KeyC" gives A + 2.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return KeyCode(int(KeyCode::A) + (code[3] - 'A'));
    if (const int d = Digit(code, "Digit"); d >= 0) return KeyCode(int(KeyCode::Alpha0) + d);
    if (const int d = Digit(code, "Numpad"); d >= 0) return KeyCode(int(KeyCode::Keypad0) + d);
    // Starts at 1 because there is no F0; "F5" gives F1 + 4.
    if (const int d = Digit(code, "F"); d >= 1) return KeyCode(int(KeyCode::F1) + d - 1);
    return KeyCode::None;
}

bool IsTypedCharacter(std::string_view key) {
    if (key.empty()) return false;
    const std::size_t n = Utf8Length(static_cast<unsigned char>(key[0]));
    // One character fills the whole string: "Enter" starts with a one-byte character but has five
    // bytes, so it is refused.
    if (n == 0 || n != key.size()) return false;
    return n > 1 || std::isprint(static_cast<unsigned char>(key[0]));
}

bool WebKeyKeptFromPage(KeyCode key) {
    switch (key) {
        case KeyCode::Space:
        case KeyCode::Tab:
        case KeyCode::UpArrow:
        case KeyCode::DownArrow:
        case KeyCode::LeftArrow:
        case KeyCode::RightArrow:
        case KeyCode::PageUp:
        case KeyCode::PageDown:
        case KeyCode::Home:
        case KeyCode::End:
        case KeyCode::Backspace:
        case KeyCode::F3:
        case KeyCode::F11: return true;
        default: return false;
    }
}

}  // namespace Engine
