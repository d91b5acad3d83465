#pragma once
// ReadLevelLayout: the planner's view of a level object tree (a template's
// root or a placed copy): the character's pieces, speed and body, every
// obstacle's trigger box and listed pieces, and where the pre-finish begins.
// Lanes come from the track's centre and width, which the caller takes from
// the scene's Track, unless the level has a LevelTrack (its road), which
// sets the track when the level is built.

#include <stdexcept>
#include <string>

#include "game/LevelPlanner.h"

namespace Engine {
class SceneObject;
}

namespace TheGame {

// Throws std::runtime_error when the tree holds no Character.
LevelPlanner::Layout ReadLevelLayout(const Engine::SceneObject& levelRoot, float trackCentre, float trackWidth);

}  // namespace TheGame
