/*
 * Copies the target renderer's sorting layer and offset order to this object's renderer,
 * remembering what was last copied so that unchanged frames write nothing.
 */
#include "framework/ChangeRendererSorting.h"

namespace Varrow {

void ChangeRendererSorting::OnReset() { CachedRenderer = GetComponent<Engine::Renderer>(); }

void ChangeRendererSorting::OnCreate() {
    if (!CachedRenderer) CachedRenderer = GetComponent<Engine::Renderer>();
}

void ChangeRendererSorting::OnStart() {
    if (UpdatesInGame()) UpdateSorting();
}

void ChangeRendererSorting::OnLateUpdate() {
    if (UpdatesInGame()) UpdateSorting();
}

void ChangeRendererSorting::UpdateSorting() {
    if (Engine::Renderer* target = TargetRenderer.Get()) {
        const std::int32_t layer = target->SortingLayerID(), order = target->SortingOrder();
        // _copied forces the first copy: a target at layer 0 and order 0 with Offset 0 would
        // otherwise match the initial remembered values.
        const bool same = _copied && layer == _lastTargetSortingLayer && order == _lastTargetSortingOrder && Offset == _lastOffset;
        if (!same && CachedRenderer) {
            CachedRenderer->SetSortingLayerID(layer);
            CachedRenderer->SetSortingOrder(order + Offset);
            _lastTargetSortingLayer = layer;
            // Remembered without Offset: order 5 with Offset 2 writes 7 but stores 5.
            _lastTargetSortingOrder = order;
            _copied = true;
        }
    }
    _lastOffset = Offset;
}

}  // namespace Varrow
