#pragma once
// Colours written as text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex
// digits of either case; alpha 1 when not given) or a colour name (lower
// case): red, cyan, blue, darkblue, lightblue, purple, yellow, lime,
// fuchsia, white, silver, grey, gray, black, orange, brown, maroon, green,
// olive, navy, teal, aqua, magenta.

#include <optional>
#include <string_view>

#include "engine/core/Color.h"

namespace Engine {

// The colour, or nothing when the text is none of the forms above.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace Engine
