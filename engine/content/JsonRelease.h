#pragma once
// ReleaseJson: frees a document's tree, children before their containers.
//
// The library's own destructor first moves every value of a container's
// subtree onto a heap stack (so that no tree, however deep, exhausts the
// call stack), which costs about as much again as freeing. Documents read
// here are at most ContentLoader::MaxJsonDepth deep, so a walk that empties
// each container after its children frees them in place. Leaves `json` null.

#include "engine/reflect/Codec.h"

namespace Engine {

void ReleaseJson(Json& json);

}  // namespace Engine
