/*
 * Stores only the layer's id; the name is looked up in the current layers on request.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayer.h"

namespace Engine {

std::string Renderer::SortingLayerName() const { return SortingLayer::IDToName(_sortingLayerId); }

void Renderer::SetSortingLayerName(const std::string& name) { _sortingLayerId = SortingLayer::NameToID(name); }

}  // namespace Engine
