#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// UTF-8 of one code point, appended to `out`.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace Engine
