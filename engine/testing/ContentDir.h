#pragma once
// The content folder tests load the game's real content from: $STACKSLICE_CONTENT
// (set by CTest), else the source tree's content/ folder.

#include <string>

namespace Engine::Testing {

std::string ContentDir();

}  // namespace Engine::Testing
