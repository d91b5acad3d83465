#pragma once
// The framework's blank-text test: empty, or nothing but white space, where
// white space is every Unicode White_Space character (the ASCII ones, the
// no-break, ideographic and other typographic spaces, the line and paragraph
// separators). Text is UTF-8; a malformed byte counts as a visible character.

#include <string_view>

namespace Varrow {

bool IsNullOrWhiteSpace(std::string_view utf8);

}  // namespace Varrow
