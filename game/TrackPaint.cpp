#include "game/TrackPaint.h"

#include "framework/twod/DecalsCanvas.h"

namespace TheGame {

void TrackPaint::OnStart() {
    auto* canvas = GetComponent<Varrow::TwoD::DecalsCanvas>();
    if (canvas && Display) Display->SetSprite(canvas->CanvasSprite());
}

}  // namespace TheGame
