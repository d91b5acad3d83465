/*
 * Gives Display the canvas's sprite at start, then polls the canvas in late update until it has
 * painted.
 */
#include "game/TrackPaint.h"

#include "framework/twod/DecalsCanvas.h"

namespace TheGame {

void TrackPaint::OnStart() {
    auto* canvas = GetComponent<Varrow::TwoD::DecalsCanvas>();
    _canvas = canvas;
    if (!canvas || !Display) return;
    Display->SetSprite(canvas->CanvasSprite());
    Display->SetEnabled(canvas->PassCount() > 0);
}

void TrackPaint::OnLateUpdate() {
    // An enabled Display ends the polling; nothing after start turns it off here.
    if (!Display || Display->Enabled()) return;
    if (!_canvas) _canvas = GetComponent<Varrow::TwoD::DecalsCanvas>();
    if (_canvas && _canvas->PassCount() > 0) Display->SetEnabled(true);
}

}  // namespace TheGame
