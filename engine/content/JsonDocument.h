#pragma once
// JsonDocument: reads the text of a content or save file into a Json tree.
//
// A reader of our own goes through the text once, in place (no token buffer,
// numbers converted where they stand), for text the library accepts; any text
// it does not take (whatever is malformed, and a few rare forms) is read
// again by the library's lexer, so a refusal keeps the library's message.
// Either way the tree is built here rather than by
// the library's own builder, which grows each object one member at a time
// (an object's members sit in a vector of pairs with a const key, so every
// growth deep-copies the members read so far). Here the members and elements
// of a container are kept on one stack until it closes and then moved into
// it at their final size: nothing read is ever copied.
//
// While reading, the JSON pointer of the value being read is known, so a
// refusal names where it happened; nesting deeper than `maxDepth` is refused
// before the tree gets deep enough to exhaust the stack of anything walking
// it. A key that occurs twice in one object keeps its first place and its
// last value, as the library's builder does.

#include <cstddef>
#include <string>

#include "engine/reflect/Codec.h"

namespace Engine {

struct JsonReadError {
    std::string pointer;   // of the value being read when the text was refused
    std::string expected;  // what was expected there
};

// Reads `text` into `out`; false (and `error` filled) when it is refused.
bool ReadJsonDocument(const std::string& text, std::size_t maxDepth, Json& out, JsonReadError& error);
// The same through the library's lexer alone: the reference the reader above
// matches (tests compare the two).
bool ReadJsonDocumentWithLibrary(const std::string& text, std::size_t maxDepth, Json& out, JsonReadError& error);

}  // namespace Engine
