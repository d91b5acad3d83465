/*
 * Relays Obstacle's contact notification to OnCut, subscribing on enable and letting go on
 * disable.
 */
#include "game/CutterSounds.h"

#include "game/Obstacle.h"

namespace TheGame {

void CutterSounds::OnEnable() {
    _contact = Obstacle::AnyContactStarted.Subscribe([this] { OnCut.Invoke(); });
}

void CutterSounds::OnDisable() { _contact.Reset(); }

}  // namespace TheGame
