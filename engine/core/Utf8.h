#pragma once
// Stepping through UTF-8 text by code point, for editing and typing text.
// A malformed byte counts as one code point of its own (U+FFFD), so every
// walk advances and ends.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Decodes the code point at byte `i` and moves `i` past it.
char32_t Read(std::string_view text, std::size_t& i);
// The byte offset just after the code point that starts at `i` (or text.size()).
std::size_t Next(std::string_view text, std::size_t i);
// The byte offset where the code point before `i` starts (0 at the start).
std::size_t Previous(std::string_view text, std::size_t i);
void Append(std::string& out, char32_t c);
std::size_t CodePoints(std::string_view text);

}  // namespace Engine::Utf8
