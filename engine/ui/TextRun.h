#pragma once

#include <string>

#include "engine/core/Color.h"

namespace Engine {

// A piece of text in one style, as the backend draws it.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    Color color;
    float size = 0;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace Engine
