#pragma once
// Browser keyboard events in the engine's key names (the names the window
// backend reports: "space", "return", "left", "a", "f11", "left shift", ...).

#include <string>
#include <string_view>

namespace Engine {

// The engine's name for a KeyboardEvent's `key` and `code`; empty for keys
// the engine has no name for (dead keys, "Unidentified").
std::string WebKeyName(std::string_view key, std::string_view code);
// True when `key` is one typed character (not "Enter", "ArrowLeft", ...).
bool IsTypedCharacter(std::string_view key);
// Keys the page keeps from the browser (scrolling, focus moves, F11, F3).
bool WebKeyKeptFromPage(std::string_view name);

}  // namespace Engine
