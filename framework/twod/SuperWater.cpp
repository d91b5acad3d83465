/*
 * Pushes a sorting layer and order into the renderer, which is looked up on creation only if none
 * was saved.
 */
#include "framework/twod/SuperWater.h"

#include "engine/render/SortingLayer.h"

namespace Varrow::TwoD {

void SuperWater::OnReset() { CachedRenderer = GetComponent<Engine::Renderer>(); }

void SuperWater::OnCreate() {
    if (!CachedRenderer) CachedRenderer = GetComponent<Engine::Renderer>();
}

void SuperWater::UpdateSorting() {
    // Checked before the renderer, so LayerID is corrected even without one.
    if (!Engine::SortingLayer::IsValid(LayerID)) LayerID = Engine::SortingLayer::NameToID("Default");
    if (!CachedRenderer) return;
    CachedRenderer->SetSortingLayerID(LayerID);
    CachedRenderer->SetSortingOrder(OrderInLayer);
}

}  // namespace Varrow::TwoD
