#pragma once
// Track: the scene singleton whose transform describes the straight track.
// Its world position x is the centre line and its local scale x the width;
// the character reads both whenever it needs a lane or a steering bound.
// Scale y and z (height, length) and position y and z only place the debug
// drawing: red lines along the top surface every 1.0 across the width from
// the left edge, and the yellow centre line, shown while debug drawing is on.

#include "framework/Singleton.h"

namespace TheGame {

class Track : public Varrow::Singleton<Track> {
public:
    // Submits the track's lines to the engine's debug drawing.
    void DrawGizmos() const;

protected:
    void OnDrawGizmos() override { DrawGizmos(); }
};

}  // namespace TheGame
