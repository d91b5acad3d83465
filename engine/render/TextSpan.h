#pragma once
// Text as the renderer draws it: a list of spans, each with its own size,
// weight, slant and colour, laid out on one baseline per line ('\n' starts a
// new line). Plain labels are one span; rich text comes from ParseRichText.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

struct TextSpan {
    std::string text;  // UTF-8
    float size = 32;   // pixels
    bool bold = false;
    bool italic = false;
    Color color = Color::White();
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

enum class TextAlignment { Left, Center, Right };

// Splits markup into spans, starting from `base`:
//   <b>..</b>  <i>..</i>  <color=#RRGGBB[AA]>..</color>  <color=red>..</color>
//   <size=N>..</size>
// Tags nest; a closing tag ends the innermost open tag of its kind. Anything
// that is not a well-formed known tag stays in the text as written.
std::vector<TextSpan> ParseRichText(std::string_view markup, const TextSpan& base);

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine
