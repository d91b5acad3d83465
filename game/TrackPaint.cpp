#include "game/TrackPaint.h"

#include "framework/twod/DecalsCanvas.h"

namespace TheGame {

void TrackPaint::OnStart() {
    auto* canvas = GetComponent<Varrow::TwoD::DecalsCanvas>();
    if (!canvas || !Display) return;
    Display->SetSprite(canvas->CanvasSprite());
    Display->SetEnabled(canvas->PassCount() > 0);
}

void TrackPaint::OnLateUpdate() {
    if (!Display || Display->Enabled()) return;
    if (auto* canvas = GetComponent<Varrow::TwoD::DecalsCanvas>(); canvas && canvas->PassCount() > 0) Display->SetEnabled(true);
}

}  // namespace TheGame
