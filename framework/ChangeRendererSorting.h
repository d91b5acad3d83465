#pragma once
// ChangeRendererSorting: puts the renderer on its object (CachedRenderer) on
// the sorting layer of TargetRenderer, at the target's sorting order plus
// Offset, and keeps following it.
//
// UpdateSorting copies only when the target's layer or order, or Offset,
// changed since the last copy (and always on the first update with a
// target); it remembers Offset also without a target. With AutoUpdate
// InBuild or Both it runs before the first frame and after the frame
// updates of every frame, so the renderer follows at most a frame late;
// InEditor and None leave it to explicit calls.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "framework/AutoUpdateOption.h"

namespace Varrow {

class ChangeRendererSorting : public Engine::Component {
public:
    Engine::Ref<Engine::Renderer> TargetRenderer;
    std::int32_t Offset = 0;
    AutoUpdateOption AutoUpdate = AutoUpdateOption::Both;
    Engine::Ref<Engine::Renderer> CachedRenderer;

    void UpdateSorting();

    template <class B>
    static void Describe(B& t) {
        t.Field("TargetRenderer", &ChangeRendererSorting::TargetRenderer);
        t.Field("Offset", &ChangeRendererSorting::Offset);
        t.Field("AutoUpdate", &ChangeRendererSorting::AutoUpdate);
        t.Field("CachedRenderer", &ChangeRendererSorting::CachedRenderer);
        t.Method("UpdateSorting", &ChangeRendererSorting::UpdateSorting);
    }

protected:
    void OnReset() override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    bool UpdatesInGame() const { return AutoUpdate == AutoUpdateOption::InBuild || AutoUpdate == AutoUpdateOption::Both; }

    std::int32_t _lastTargetSortingLayer = 0;
    std::int32_t _lastTargetSortingOrder = 0;
    std::int32_t _lastOffset = 0;
    bool _copied = false;
};

}  // namespace Varrow
