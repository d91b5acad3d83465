/*
 * Reads the environment on each call; an empty variable counts as unset and gives
 * STACKSLICE_SOURCE_CONTENT.
 */
#include "engine/testing/ContentDir.h"

#include <cstdlib>

namespace Engine::Testing {

std::string ContentDir() {
    if (const char* env = std::getenv("STACKSLICE_CONTENT"); env && *env) return env;
    return STACKSLICE_SOURCE_CONTENT;
}

}  // namespace Engine::Testing
