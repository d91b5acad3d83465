#pragma once
// LevelTrack: a level's own road. When the level is built (this component is
// created), the scene's Track takes this object's world x as its centre line
// and its local scale x as its width, so each level can have a track of its
// own width; the character's lanes and steering bounds follow from there.
// Track's height, length and the rest of its transform stay. Without a Track
// in the scene nothing happens (the character reports the missing track).

#include "engine/scene/Component.h"

namespace TheGame {

class LevelTrack : public Engine::Component {
public:
    float Centre() const;
    float Width() const;

protected:
    void OnCreate() override;
};

}  // namespace TheGame
